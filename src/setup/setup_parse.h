#pragma once
// The reading of a set-up's text (the format is described in setup/setup.h), without the
// toolkit: the window's side gives it the toolkit's UTF-8 check and quoting (setup_file.h), the
// page in the browser its own.
#include <cstddef>
#include <string>
#include <string_view>

#include "setup/setup.h"

namespace velmot {

// A file larger than this is no set-up (a set-up of the longest box texts stays below it).
constexpr std::size_t kMaxSetupFileBytes = 1 << 20;

// What the reading leaves to its caller: whether a line is UTF-8, and a name as a message
// quotes it ("«Text9»": printable, and not longer than a key could be).
struct SetupTextRules {
    bool (*isUtf8)(std::string_view line);
    std::string (*quoted)(std::string_view name);
};

// The set-up that the bytes of a file hold, as ParseSetup (setup_file.h) describes.
SetupReading ParseSetupText(std::string_view bytes, const SetupTextRules& rules);

}  // namespace velmot
