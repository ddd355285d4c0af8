#pragma once
#include <QString>
#include <string_view>

namespace velmot {

// A message of the plain modules (core/messages.h) in the interface's language: the message
// itself where it has a translation, else the template it was made from with its parts
// translated in turn (a file name stays as it is), else the message unchanged.
QString TranslateMessage(std::string_view utf8);

}  // namespace velmot
