#pragma once
// Set-ups: the choices and input texts of the main window, as a set-up file holds them.
//
// The file is UTF-8 text, lines ending in LF or CR LF. Lines starting with ';' or '#' are
// comments; the line "[Velmot]" opens the only section; every other line is Name=value, the
// value being everything after the first '=' to the end of the line, verbatim. The keys:
//
//   DecimalSeparator=. or ,        the decimal separator of the locale the texts were typed in
//                                  (without it: typed in the present locale, taken verbatim)
//   Coordinates=Option1|Option2
//   ExternalForce=Option4|Option5|Option6|…
//   RestoringForce=Option8|Option9|Option10|Option11|…
//                                  an option of its table of laws (core/laws.h)
//   Check1=0|1 ... Check6=0|1
//   TextN=<box text>               Text1-Text8, Text11-Text13, Text15-Text20, Text22
//
// Reading a file (setup/setup_file.h) gives a Setup or the line and what is wrong with it;
// ApplySetup (control/setup_apply.h) puts a Setup into the window as the user would.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/controls.h"
#include "core/number_locale.h"
#include "core/panel.h"

namespace velmot {

// A parsed set-up: plain data, every field optional. A key that a file leaves out leaves its
// control as the window shows it.
struct Setup {
    std::optional<char> decimalSeparator;       // '.' or ','
    std::optional<Option> coordinates;          // Option1 or Option2
    std::optional<Option> externalForce;        // an option of kExternalLaws
    std::optional<Option> restoringForce;       // an option of kRestoringLaws
    std::array<std::optional<bool>, 7> checks;  // by Check; slot 0 unused
    std::array<std::optional<std::string>, kBoxSlots> texts;  // by Box; only SetupBoxes()

    bool operator==(const Setup&) const = default;
};

// What is wrong with a set-up file, and on which line (1 for the first; 0 when the fault is
// the whole file's, such as a file that cannot be read).
struct SetupError {
    int line = 0;
    std::string what;

    // The text of the message box, naming the file: "Установка «a.velmot» не загружена:
    // строка 3: неизвестный ключ «Text9»."
    std::string Message(std::string_view fileName) const;
};

// A set-up, or the first fault of the file. A file with a fault yields no set-up at all, so a
// bad file changes nothing.
struct SetupReading {
    Setup setup;
    // The comment lines before the section, one a line, without their ';' or '#' and the space
    // after it: what the set-up is for and what to watch. The first line the program writes
    // itself ("Установка Velmot") is no note and is left out.
    std::string note;
    std::optional<SetupError> error;
    bool ok() const { return !error; }
};

// The option frames of a set-up, in the order a file lists and a load applies them, each with
// the field that holds its choice.
struct SetupFrame : OptionFrame {
    std::optional<Option> Setup::*field;
};
std::span<const SetupFrame> SetupFrames();

using SetupCheck = CheckRow;
std::span<const SetupCheck> SetupChecks();

// The input boxes a set-up holds, in number order, each with the caption that names it.
using SetupBox = BoxRow;
std::span<const SetupBox> SetupBoxes();

// The first line of every set-up file the program writes, after "; ".
inline constexpr std::string_view kSetupFileTitle = "Установка Velmot";

// The longest text a box holds; a set-up with a longer one is refused rather than cut.
constexpr std::size_t kMaxSetupText = 32767;

// What a set-up file cannot hold in a box's text, so that reading it refuses the file: a
// control character, or more than kMaxSetupText characters (UTF-16 units, as a box counts
// them; the text is UTF-8). The reason names the key ("управляющий символ в тексте Text4").
std::optional<std::string> TextFault(Box box, std::string_view text);
// The first box text of the set-up that its file could not hold, by TextFault: a set-up that
// would be written so is not saved, since it could not be opened again.
std::optional<std::string> UnsavableText(const Setup& setup);

// The window's present state: every key, the texts as the boxes hold them. When the locale's
// decimal separator is neither '.' nor ',', the texts are written with '.' and ','.
Setup CaptureSetup(Panel& panel);

// The text of a set-up file: a first comment line, the section, then every key the set-up
// holds, each after a comment line with the caption of its control. Lines end in LF.
std::string FormatSetup(const Setup& setup);

// The separators of a file written with the given decimal separator: ',' files are taken to
// group thousands with '.', '.' files with ','.
NumberLocale FileLocale(char decimalSeparator);

// The text with every decimal separator of `from` replaced by that of `to`, and every thousands
// separator of `from` (for a ',' file also the no-break spaces that comma locales group with)
// by that of `to`, in one pass, so that "1.000,5" becomes "1,000.5" and never "1.000.5".
std::string ExchangeSeparators(std::string_view text, const NumberLocale& from,
                               const NumberLocale& to);

// The box texts of the set-up as they are to arrive in a window of the given locale: exchanged
// when the file's decimal separator is not the locale's, verbatim otherwise.
std::string TextForLocale(const Setup& setup, std::string_view text, const NumberLocale& locale);

}  // namespace velmot
