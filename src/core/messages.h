#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/translatable.h"

namespace velmot {

// The messages a person reads that the plain modules make. Each is its Russian source text; the
// window shows it translated (setup/message_text.h), and finds a template (%1, %2, … for its
// parts) again in a message made from it, its parts translated in turn. Each module keeps its own
// messages beside its code (setup/setup_messages.h, sweep/sweep_messages.h, …); here are the ones
// several modules share, and the seam by which a module's templates join the finder's.

// The handlers' messages, exactly as the window shows them.
inline constexpr char kInputMessage[] =
    QT_TRANSLATE_NOOP("Messages", "Введите правильно данные");  // Start, the calculator
inline constexpr char kSolveMessage[] = QT_TRANSLATE_NOOP("Messages", "Ошибка решения уравнений");
inline constexpr char kDisplayMessage[] =
    QT_TRANSLATE_NOOP("Messages",
                      "                Несовместимость параметров\r\n"
                      "Быстрее всего получились слишком большие ускорения\r\n"
                      "    и следоватедьно скорости и координаты, что при\r\n"
                      "заданных масштабах не позволяет вывести их на зкран");
inline constexpr char kFileMessage[] = QT_TRANSLATE_NOOP("Messages", "Ошибка записи в файл");

// A message made from its template: %1, %2, … replaced by the parts, in one pass (a part that
// holds "%2" stays as it is).
std::string FillMessage(std::string_view templ, std::initializer_list<std::string_view> parts);

// A module's messages with parts, joined to the templates the window finds again in a message
// made from one. Each module's messages header holds its table and one of these beside it, an
// inline variable: every program that includes the header, and so can make one of its
// messages, has its templates joined before main begins. In which order modules join does not
// matter (InMatchOrder orders them by what each pins of a message).
class MessageTemplates {
  public:
    explicit MessageTemplates(std::span<const char* const> templates) noexcept
        : templates_(templates), next_(first_) {
        first_ = this;
    }
    MessageTemplates(const MessageTemplates&) = delete;
    MessageTemplates& operator=(const MessageTemplates&) = delete;

    // Every template joined so far.
    static std::vector<const char*> All();
    // The same, in the order a message is matched against them: a message that two of them
    // match is taken for the one that pins more of its start, then more of its end, then more
    // of its text. So a message that holds another in its last part is taken for the outer one
    // ("строка %1: %2" before "%1 может быть только 0 или 1", "Эталонное решение: %1" before
    // "%1 (шаг %2, t = %3 с)"), and a looser template never takes a message of a stricter one
    // ("%1 или %2" last). The rest by the source text, so that the order is the same however
    // the modules joined. The window and the page both match in this order.
    static std::vector<const char*> InMatchOrder();

  private:
    std::span<const char* const> templates_;
    const MessageTemplates* next_;
    static inline const MessageTemplates* first_ = nullptr;  // set before any joins
};

}  // namespace velmot
