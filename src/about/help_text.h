#pragma once
#include <string>

namespace velmot {

// The help text of the About window: twelve paragraphs joined by CR LF CR LF, lines by CR LF.
std::string HelpText();

}  // namespace velmot
