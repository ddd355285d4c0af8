#pragma once
// The main window's choices and boxes as every module knows them: which frame holds each option,
// the caption of each frame, option, check box, button and box, the key a set-up file gives a
// frame, and how and when the program reads each box. The window places them; the set-up files name
// them; the handlers read the boxes by the conversion written here.
//
// Captions are the Russian source texts. The window shows them through its translation, in the
// context kControlsContext; files the program writes keep the source texts.
#include <span>

#include "core/controls.h"
#include "core/laws.h"
#include "core/panel.h"
#include "core/translatable.h"

namespace velmot {

inline constexpr const char* kControlsContext = "Form1";  // the main window's

// A frame of option buttons; exactly one of its options is selected.
struct OptionFrame {
    int number;           // Frame1..Frame3
    const char* key;      // its key in a set-up file: "Coordinates"
    const char* caption;  // "к-во координат"
    std::span<const Option> options;
};

struct OptionRow {
    Option option;
    const char* caption;
};

struct CheckRow {
    Check check;
    const char* caption;
};

// A command button, Command1..Command10.
struct ButtonRow {
    int number;
    const char* caption;
};

// How the program reads the text of a box: not at all (an output box), or by one of the number
// conversions.
enum class BoxReading { None, Real, Int16, Int32 };
// When the program reads it: Start, Start and every solution step, or the orbit calculator.
enum class BoxRead { Never, AtStart, EveryStep, Calculator };

struct BoxRow {
    Box box;
    // What names the box: the caption of its label, and of its line in a set-up file.
    const char* caption;
    // Whether the window draws that caption as the box's label; the step box is labelled by the
    // step limiter's check box, the wavelength box by the calculator's button.
    bool labelled;
    BoxReading reading;
    BoxRead read;
};

namespace controls {
inline constexpr Option kCoordinates[] = {Option1, Option2};
inline constexpr auto kExternalForce = OptionsOf<kExternalLaws>();
inline constexpr auto kRestoringForce = OptionsOf<kRestoringLaws>();

// In the order a set-up file lists and a load applies them.
inline constexpr OptionFrame kFrames[] = {
    {1, "Coordinates", QT_TRANSLATE_NOOP("Form1", "к-во координат"), kCoordinates},
    {2, "ExternalForce", QT_TRANSLATE_NOOP("Form1", "внешнее воздейст"), kExternalForce},
    {3, "RestoringForce",
     QT_TRANSLATE_NOOP("Form1", "удерживающая сила Fk относительно начала координат"),
     kRestoringForce},
};

// The options of the coordinates, then those of the laws with their captions.
constexpr auto OptionRows() {
    constexpr OptionRow coordinates[] = {{Option1, "1"}, {Option2, "2"}};
    std::array<OptionRow,
               std::size(coordinates) + std::size(kExternalLaws) + std::size(kRestoringLaws)>
        rows{};
    std::size_t i = 0;
    for (const OptionRow& row : coordinates) rows[i++] = row;
    for (const ExternalLawRow& law : kExternalLaws) rows[i++] = {law.option, law.caption};
    for (const RestoringLawRow& law : kRestoringLaws) rows[i++] = {law.option, law.caption};
    return rows;
}
inline constexpr auto kOptions = OptionRows();

inline constexpr CheckRow kChecks[] = {
    {Check1, QT_TRANSLATE_NOOP("Form1", "Эйлер")},
    {Check2, QT_TRANSLATE_NOOP("Form1", "Запись")},
    {Check3, "p"},
    {Check4, QT_TRANSLATE_NOOP("Form1", "Лоренц")},
    {Check5, "line"},
    {Check6, QT_TRANSLATE_NOOP("Form1", "шаг,с")},
};

inline constexpr ButtonRow kButtons[] = {
    {1, QT_TRANSLATE_NOOP("Form1", "Начать")},
    {2, QT_TRANSLATE_NOOP("Form1", "Остановить")},
    {3, QT_TRANSLATE_NOOP("Form1", "Продолжить")},
    {4, QT_TRANSLATE_NOOP("Form1", "Выход")},
    {5, QT_TRANSLATE_NOOP("Form1", "Очистить графики")},
    {6, "About"},
    {7, QT_TRANSLATE_NOOP("Form1", "L0, нм=f(n,k)=")},
    {8, "--"},
    {9, "+"},
    {10, QT_TRANSLATE_NOOP("Form1", "Сделать 1 шаг решения")},
};

constexpr BoxReading R = BoxReading::Real, I16 = BoxReading::Int16, I32 = BoxReading::Int32,
                     Out = BoxReading::None;
constexpr BoxRead Start = BoxRead::AtStart, Step = BoxRead::EveryStep, Calc = BoxRead::Calculator,
                  Never = BoxRead::Never;

// In number order.
inline constexpr BoxRow kBoxes[] = {
    {Text1, "n", true, I16, Calc},
    {Text2, "k", true, I16, Calc},
    {Text3, QT_TRANSLATE_NOOP("Form1", "k, н/м (н/м^2)="), true, R, Start},
    {Text4, QT_TRANSLATE_NOOP("Form1", "V0, м/с="), true, R, Start},
    {Text5, QT_TRANSLATE_NOOP("Form1", "F0, н="), true, R, Start},
    {Text6, "*10^", true, R, Start},
    {Text7, "L0, нм=f(n,k)= (длина волны, нм)", false, R, Calc},
    {Text8, QT_TRANSLATE_NOOP("Form1", "R0, м="), true, R, Start},
    {Text9, QT_TRANSLATE_NOOP("Form1", "Alfa, град"), true, Out, Never},
    {Text10, QT_TRANSLATE_NOOP("Form1", "T, с"), true, Out, Never},
    {Text11, QT_TRANSLATE_NOOP("Form1", "Mt, с/см"), true, R, Step},
    {Text12, QT_TRANSLATE_NOOP("Form1", "Mx, м/см"), true, R, Step},
    {Text13, QT_TRANSLATE_NOOP("Form1", "w0, рад/с"), true, R, Start},
    {Text14, QT_TRANSLATE_NOOP("Form1", "wv, рад/с="), true, Out, Never},
    {Text15, "NC=", true, I16, Start},
    {Text16, QT_TRANSLATE_NOOP("Form1", "m, кг="), true, R, Start},
    {Text17, "NCfile", true, I32, Start},
    {Text18, QT_TRANSLATE_NOOP("Form1", "шаг,с"), false, R, Step},
    {Text19, "dY", true, R, Step},
    {Text20, QT_TRANSLATE_NOOP("Form1", "qe, к="), true, R, Start},
    {Text21, QT_TRANSLATE_NOOP("Form1", "wk,рад/с="), true, Out, Never},
    {Text22, QT_TRANSLATE_NOOP("Form1", "ME, Дж/см"), true, R, Step},
    {Text31, "X", true, Out, Never},
    {Text32, "Y", true, Out, Never},
    {Text33, "wT", true, Out, Never},
    {Text34, "R", true, Out, Never},
    {Text35, "V", true, Out, Never},
    {Text36, "mc", true, Out, Never},
    {Text37, "FkX", true, Out, Never},
    {Text38, " dEp", true, Out, Never},
    {Text39, " dEk", true, Out, Never},
    {Text40, " dE", true, Out, Never},
};

// The name a reader sees or hears for a box: its caption, except L0's box, whose caption (the
// set-up files' comment) names what its button beside it computes.
inline constexpr char kL0BoxName[] = QT_TRANSLATE_NOOP("Form1", "L0, нм");
constexpr const char* BoxName(const BoxRow& row) {
    return row.box == Text7 ? kL0BoxName : row.caption;
}
}  // namespace controls

constexpr std::span<const OptionFrame> OptionFrames() {
    return controls::kFrames;
}
constexpr std::span<const CheckRow> CheckRows() {
    return controls::kChecks;
}
// Every box the window has, in number order.
constexpr std::span<const BoxRow> BoxRows() {
    return controls::kBoxes;
}

constexpr std::span<const ButtonRow> ButtonRows() {
    return controls::kButtons;
}
// The caption of Command`number` (1..10).
constexpr const char* ButtonCaption(int number) {
    return controls::kButtons[number - 1].caption;
}

constexpr const OptionRow& OptionRowOf(Option option) {
    for (const OptionRow& row : controls::kOptions)
        if (row.option == option) return row;
    return controls::kOptions[0];  // not reached: every option the window has is listed
}
constexpr const CheckRow& CheckRowOf(Check check) {
    return controls::kChecks[check - Check1];
}
// The row of a box; Text1 for a number the window does not have.
constexpr const BoxRow& BoxRowOf(Box box) {
    for (const BoxRow& row : controls::kBoxes)
        if (row.box == box) return row;
    return controls::kBoxes[0];
}

// The frame that holds an option button: 1 the number of coordinates, 2 the external force,
// 3 the restoring force.
constexpr int FrameOf(Option option) {
    for (const OptionFrame& frame : controls::kFrames)
        for (Option o : frame.options)
            if (o == option) return frame.number;
    return 0;  // not reached: every option the window has is in a frame
}
constexpr const OptionFrame& Frame(int number) {
    for (const OptionFrame& frame : controls::kFrames)
        if (frame.number == number) return frame;
    return controls::kFrames[0];
}

// An input box: one that a set-up file holds, which is every box the program reads.
constexpr bool IsInput(const BoxRow& row) {
    return row.reading != BoxReading::None;
}

}  // namespace velmot
