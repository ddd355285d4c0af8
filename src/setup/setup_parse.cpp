/*
 * Parses the bytes of a set-up file line by line and stops at the first fault. ParseSetupText
 * sorts lines into comments, the section and keys; TakeKey checks each key and stores its value in
 * the Setup, using the tables from setup.h. UTF-8 checking and quoting come in through
 * SetupTextRules.
 */
#include "setup/setup_parse.h"

#include <map>

#include "core/messages.h"
#include "setup/setup_messages.h"

namespace velmot {
namespace {

constexpr std::string_view kSection = "[Velmot]";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "Text12" gives 12; anything else with the prefix gives 0.
int Number(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view digits = name.substr(prefix.size());
    // A leading zero is refused, so each number has one spelling: "Text04" is not Text4. Two
    // digits at most also keep n from overflowing.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// For three options the list grows as "Option4", then "Option4, Option5", and the last step joins
// that with Option6 through kSetupOr. A single option stands alone, as the first case is tested
// first.
std::string OptionList(const SetupFrame& frame) {
    std::string list;
    for (std::size_t i = 0; i < frame.options.size(); ++i) {
        const std::string option = "Option" + std::to_string(int(frame.options[i]));
        if (i == 0)
            list = option;
        else if (i + 1 == frame.options.size())
            list = FillMessage(kSetupOr, {list, option});
        else
            list += ", " + option;
    }
    return list;
}

// Applies one Name=value line to the set-up; gives what is wrong, or nothing.
std::optional<std::string> TakeKey(Setup& setup, std::string_view name, std::string_view value,
                                   const SetupTextRules& rules) {
    if (name == "DecimalSeparator") {
        if (value != "." && value != ",") return kSetupBadSeparator;
        setup.decimalSeparator = value[0];
        return {};
    }
    for (const SetupFrame& frame : SetupFrames()) {
        if (name != frame.key) continue;
        for (Option option : frame.options) {
            if (value == "Option" + std::to_string(int(option))) {
                setup.*frame.field = option;
                return {};
            }
        }
        // The key is known but the value names none of its options, such as Coordinates=Option4.
        return FillMessage(kSetupNoSuchOption, {rules.quoted(value), frame.key, OptionList(frame)});
    }
    // The range keeps n inside the seven slots of checks. Check7 falls through to the unknown key
    // at the end.
    if (const int n = Number(name, "Check"); n >= Check1 && n <= Check6) {
        if (value != "0" && value != "1") return FillMessage(kSetupBadCheck, {name});
        setup.checks[n] = value == "1";
        return {};
    }
    if (const int n = Number(name, "Text")) {
        // The number must be in the table of input boxes before it is used as an index. Any other,
        // such as Text9, ends as an unknown key.
        for (const SetupBox& b : SetupBoxes()) {
            if (b.box != n) continue;
            if (auto fault = TextFault(b.box, value)) return fault;
            setup.texts[n] = std::string(value);
            return {};
        }
    }
    return FillMessage(kSetupUnknownKey, {rules.quoted(name)});
}

// Removes one space only, so deeper indentation survives. Empty comments before the first words
// leave the note empty and vanish; later ones stay as blank lines.
void AddNoteLine(std::string& note, std::string_view comment) {
    if (comment.starts_with(' ')) comment.remove_prefix(1);
    if (comment == kSetupFileTitle) return;
    if (!note.empty()) note += '\n';
    note += comment;
}

}  // namespace

SetupReading ParseSetupText(std::string_view bytes, const SetupTextRules& rules) {
    SetupReading reading;
    // Clears what earlier lines have already stored, so a caller never sees a half-read set-up
    // beside an error.
    auto fail = [&reading](int line, std::string what) {
        reading.setup = Setup{};
        reading.note.clear();
        reading.error = SetupError{line, std::move(what)};
        return reading;
    };
    if (bytes.size() > kMaxSetupFileBytes) return fail(0, kSetupTooLarge);
    // Left in place, the mark would hide the ';' or '[' that the first line starts with.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    // A file whose lines end in CR alone (old Mac OS) would read as one long line.
    if (bytes.find('\r') != std::string_view::npos && bytes.find('\n') == std::string_view::npos)
        return fail(0, kSetupCrLineEnds);

    bool inSection = false;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, int, std::less<>> seen;  // key, line
    int number = 0;
    while (!bytes.empty()) {
        // Blank lines and comments count too, so the number agrees with a text editor's.
        ++number;
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // The last line may lack its LF. Then end is npos, and end + 1 would wrap to 0 and remove
        // nothing, so the loop would never finish.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Comes before anything is quoted or stored, and covers comments as well, since they may
        // go into the note.
        if (!rules.isUtf8(line)) return fail(number, kSetupNotUtf8);
        if (!line.empty() && (line[0] == ';' || line[0] == '#')) {
            if (!inSection) AddNoteLine(reading.note, line.substr(1));
            continue;
        }
        if (line.empty()) continue;
        // The match is exact: "[Velmot]" followed by a space is reported as an unknown section.
        if (line == kSection) {
            if (inSection) return fail(number, kSetupSecondSection);
            inSection = true;
            continue;
        }
        if (line[0] == '[')
            return fail(number, FillMessage(kSetupUnknownSection, {rules.quoted(line)}));
        // Splits at the first '=', so a value may itself contain '='.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail(number, kSetupNoEquals);
        if (!inSection) return fail(number, kSetupKeyBeforeSection);
        const std::string_view name = line.substr(0, equals);
        // The value is checked before the repetition, so a repeated key with a bad value is
        // reported for the value. A good one has overwritten the first by then, but fail discards
        // the set-up.
        if (auto wrong = TakeKey(reading.setup, name, line.substr(equals + 1), rules))
            return fail(number, *wrong);
        if (auto it = seen.find(name); it != seen.end())
            return fail(number, FillMessage(kSetupKeyTwice,
                                            {rules.quoted(name), std::to_string(it->second)}));
        seen.emplace(name, number);
    }
    // An empty file, or one of comments alone, ends here.
    if (!inSection) return fail(0, kSetupNoSection);
    return reading;
}

}  // namespace velmot
