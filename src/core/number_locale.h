#pragma once
#include <string>

namespace velmot {

// The decimal and thousands separators of the user's locale, as UTF-8. A separator may be more
// than one byte (U+066B, the Arabic decimal separator, is two); the window takes separators of
// at most kMaxSeparatorBytes and falls back to "." and "," otherwise.
constexpr std::size_t kMaxSeparatorBytes = 16;
struct NumberLocale {
    std::string decimal = ".";
    std::string group = ",";
};

}  // namespace velmot
