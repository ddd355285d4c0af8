#pragma once
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmot {

// A message of the plain modules (core/messages.h and each module's own) in the interface's
// language: the message itself where it has a translation, else the template it was made from with
// its parts translated in turn (a file name stays as it is), else the message unchanged.
QString TranslateMessage(std::string_view utf8);
// The template a message is taken for (the one TranslateMessage translates it by), or none:
// each module's templates (MessageTemplates, core/messages.h), the most specific first.
const char* MessageTemplateOf(std::string_view utf8);
// The same message as the command line says it (--batch, --sweep, --merge, --compare and the
// options' mistakes): with the command line's quotation marks, '…' in English.
std::string CommandLineMessage(std::string_view utf8);

// A text of the answers without a window (the command line, --batch, --sweep, --compare) in the
// interface's language: `source` is marked with QT_TRANSLATE_NOOP("CommandLine", …), or with
// QT_TRANSLATE_N_NOOP where a count n picks the plural form (%n); its %1, %2, … are filled with
// the parts in one pass, as they are.
std::string CommandText(const char* source, std::initializer_list<std::string_view> parts = {},
                        int n = -1);

// The lines of a run's messages on standard error: %1 the step, %2 the message.
inline constexpr char kStepLine[] = QT_TRANSLATE_NOOP("CommandLine", "шаг %1: %2");
// A failed write of standard output, after "Velmot: " or "Velmot --compare: ".
inline constexpr char kStdoutFailed[] =
    QT_TRANSLATE_NOOP("CommandLine", "стандартный вывод не удалось записать.");

}  // namespace velmot
