/*
 * Holds a set-up as plain data between a panel and the text of a file. CaptureSetup reads the
 * panel into a Setup, FormatSetup writes that Setup as text, and UnsavableText has to be asked in
 * between, since FormatSetup copies box texts unchecked. The tables of frames, checks and boxes
 * drive these loops, so keys are written in table order. TextForLocale goes the other way, fitting
 * a stored text to the separators of a window's locale.
 */
#include "setup/setup.h"

#include <algorithm>

#include "core/messages.h"
#include "setup/setup_messages.h"

namespace velmot {
namespace {

// The member pointer lets one loop read or write the right field of a Setup for each frame.
const SetupFrame kFrames[] = {
    {Frame(1), &Setup::coordinates},
    {Frame(2), &Setup::externalForce},
    {Frame(3), &Setup::restoringForce},
};

// The iterator forms of the algorithms: the browser's standard library has no ranges forms of
// these.
constexpr auto kInputBoxes = [] {
    // Counting and copying use the same predicate, so the array is exactly as long as the number
    // of input boxes and the copy cannot run past its end.
    constexpr auto& boxes = controls::kBoxes;
    std::array<BoxRow, std::count_if(std::begin(boxes), std::end(boxes), IsInput)> inputs{};
    std::copy_if(std::begin(boxes), std::end(boxes), inputs.begin(), IsInput);
    return inputs;
}();

// The no-break spaces with which comma locales group thousands (Russian, French).
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

// An empty separator never matches. A locale without a thousands separator would otherwise match
// everywhere and advance by zero bytes, and the loop in ExchangeSeparators would not end.
bool At(std::string_view text, std::size_t i, std::string_view what) {
    return !what.empty() && text.substr(i, what.size()) == what;
}

}  // namespace

std::span<const SetupFrame> SetupFrames() {
    return kFrames;
}
std::span<const SetupCheck> SetupChecks() {
    return CheckRows();
}
std::span<const SetupBox> SetupBoxes() {
    return kInputBoxes;
}

std::string SetupError::Message(std::string_view fileName) const {
    return FillMessage(
        kSetupNotLoaded,
        {fileName, line > 0 ? FillMessage(kSetupLine, {std::to_string(line), what}) : what});
}

NumberLocale FileLocale(char decimalSeparator) {
    if (decimalSeparator == ',') return {",", "."};
    return {".", ","};
}

// Each position of the input is looked at once and replacements go straight to the output, so a
// separator just written is never taken for one to replace. From a ',' file to a '.' locale,
// "2.500,75" gives "2", then "," for the group, "500", "." for the decimal, "75": "2,500.75". If
// the target has no thousands separator, the grouping is dropped.
std::string ExchangeSeparators(std::string_view text, const NumberLocale& from,
                               const NumberLocale& to) {
    const bool commaFile = from.decimal == ",";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (At(text, i, from.decimal)) {
            out += to.decimal;
            i += from.decimal.size();
        } else if (At(text, i, from.group)) {
            out += to.group;
            i += from.group.size();
        } else if (commaFile && At(text, i, kNoBreakSpace)) {
            out += to.group;
            i += kNoBreakSpace.size();
        } else if (commaFile && At(text, i, kNarrowNoBreakSpace)) {
            out += to.group;
            i += kNarrowNoBreakSpace.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Only the decimal separators decide. With equal ones the text stays verbatim even where the
// locale groups thousands differently from what FileLocale assumes.
std::string TextForLocale(const Setup& setup, std::string_view text, const NumberLocale& locale) {
    if (!setup.decimalSeparator) return std::string(text);
    const NumberLocale file = FileLocale(*setup.decimalSeparator);
    if (file.decimal == locale.decimal) return std::string(text);
    return ExchangeSeparators(text, file, locale);
}

// Expects valid UTF-8, since it counts lead bytes without checking the sequences. Tabs and line
// breaks count as control characters; a line break would split the value over two lines of the
// file.
std::optional<std::string> TextFault(Box box, std::string_view text) {
    const std::string key = "Text" + std::to_string(int(box));
    std::size_t units = 0;
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return FillMessage(kSetupControlCharacter, {key});
        // A lead byte starts a character; one of four bytes is two UTF-16 units.
        units += ((c & 0xC0) != 0x80) + (c >= 0xF0);
    }
    // Exactly kMaxSetupText units still pass. The limit is in UTF-16 units, not bytes, so a
    // Cyrillic letter of two bytes counts once.
    if (units > kMaxSetupText)
        return FillMessage(kSetupTextTooLong, {key, std::to_string(kMaxSetupText)});
    return std::nullopt;
}

// Uses the same TextFault as the parser, so that saving and loading agree on which texts are
// allowed. Boxes without a text are passed over.
std::optional<std::string> UnsavableText(const Setup& setup) {
    for (const SetupBox& b : kInputBoxes)
        if (const auto& text = setup.texts[b.box])
            if (auto fault = TextFault(b.box, *text)) return fault;
    return std::nullopt;
}

// A frame in which no option is selected leaves its field empty, and FormatSetup then writes no
// key for it.
Setup CaptureSetup(Panel& panel) {
    Setup setup;
    for (const SetupFrame& frame : kFrames)
        for (Option option : frame.options)
            if (panel.Selected(option)) setup.*frame.field = option;
    for (const SetupCheck& c : SetupChecks()) setup.checks[c.check] = panel.Ticked(c.check);

    const NumberLocale& locale = panel.Locale();
    // The file can name only '.' or ',' as its separator, in one char. For a locale with another
    // one the file is declared a '.' file, and each text is exchanged to match that declaration;
    // otherwise the texts go in verbatim.
    const bool plain = locale.decimal == "." || locale.decimal == ",";
    setup.decimalSeparator = plain ? locale.decimal[0] : '.';
    const NumberLocale file = FileLocale(*setup.decimalSeparator);
    for (const SetupBox& b : kInputBoxes) {
        const std::string_view text = panel.GetText(b.box);
        setup.texts[b.box] = plain ? std::string(text) : ExchangeSeparators(text, locale, file);
    }
    return setup;
}

// The first line is the title that the parser leaves out of the note, and the captions come after
// the section, where comments are not gathered. A written set-up therefore reads back with an
// empty note. Options and checks are written by their enum numbers, which the parser compares
// against, so renumbering the enums would change the meaning of existing files.
std::string FormatSetup(const Setup& setup) {
    std::string out = "; " + std::string(kSetupFileTitle) + "\n[Velmot]\n";
    auto line = [&out](std::string_view caption, std::string_view key, std::string_view value) {
        out.append("; ").append(caption).append("\n");
        out.append(key).append("=").append(value).append("\n");
    };
    if (setup.decimalSeparator)
        line("десятичный разделитель чисел", "DecimalSeparator",
             std::string(1, *setup.decimalSeparator));
    for (const SetupFrame& frame : kFrames)
        if (const auto& option = setup.*frame.field)
            line(frame.caption, frame.key, "Option" + std::to_string(int(*option)));
    for (const SetupCheck& c : SetupChecks())
        if (const auto& ticked = setup.checks[c.check])
            line(c.caption, "Check" + std::to_string(int(c.check)), *ticked ? "1" : "0");
    for (const SetupBox& b : kInputBoxes)
        if (const auto& text = setup.texts[b.box])
            line(b.caption, "Text" + std::to_string(int(b.box)), *text);
    return out;
}

}  // namespace velmot
