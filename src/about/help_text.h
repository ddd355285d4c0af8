#pragma once
#include <span>
#include <string>

namespace velmot {

// The help text of the About window: twelve paragraphs joined by CR LF CR LF, lines by CR LF.
std::string HelpText();
// Its paragraphs, each a Russian source text to be translated as a whole (context "HelpText"):
// the quoted captions (<Начать>) are the window's own, so a translation quotes the window's
// captions in its language.
std::span<const char* const> HelpParagraphs();

}  // namespace velmot
