#pragma once
// Reading and writing set-up files (the format is described in setup/setup.h).
#include <string>
#include <string_view>

#include "setup/setup.h"
#include "setup/setup_parse.h"

namespace velmot {

// The set-up that the bytes of a file hold. Faults: text that is not UTF-8, a line that is no
// comment, section or Name=value, a section other than [Velmot], a key before the section, an
// unknown key, a key given twice, an option of another frame, a check value other than 0 or 1,
// a decimal separator other than '.' or ',', a control character or an over-long text in a
// value, and a file without the section.
SetupReading ParseSetup(std::string_view bytes);

// Reads the file (path in UTF-8) and parses it; a file that cannot be opened or read, that is
// no regular file (a FIFO, a device, a folder: never waited on), or that is larger than
// kMaxSetupFileBytes, is a fault of line 0.
SetupReading ReadSetupFile(const std::string& path);

}  // namespace velmot
