#pragma once
#include <string>
#include <string_view>

namespace velmot {

// A word of a command as a shell reads it back: as it is when it holds only characters no
// shell treats specially, otherwise in single quotes; one with a control character (a file name
// with a line break) in $'…', its control characters written \n, \r, \t or \xHH, so that the
// word stays on its line. For the commands that tables and CSV files record in their comment
// lines, so that they can be run again.
std::string ShellWord(std::string_view word);

}  // namespace velmot
