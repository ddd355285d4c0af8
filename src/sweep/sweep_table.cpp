/*
 * Turns the two descriptions of a sweep, a CSV file's bytes and --vary's ranges, into one Sweep,
 * and makes a set-up from each of its rows. ParseSweep stores a file's rows, while VarySweep
 * stores only axes and SweepRowAt works a row out from its index when asked; a non-empty axes list
 * is what tells the two kinds apart. A row then goes through RowSetupText into set-up file text,
 * and once that is parsed RowSetup lays it over the base. Short box names are replaced by full
 * keys as a header or a --vary is read, so later steps meet only full keys.
 */
#include "sweep/sweep_table.h"

#include <charconv>
#include <cmath>
#include <set>

#include "core/messages.h"
#include "setup/setup_messages.h"
#include "sweep/sweep_messages.h"

namespace velmot {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Walks the line with one index that, after each field, stands on a comma or at the end. For
// example "a""b",c gives the two fields a"b and c. Blanks around a field are kept, so a quote
// after a leading space counts as a quote inside an unquoted value. When a fault is returned,
// `fields` holds just the fields before it.
std::optional<std::string> SplitCsvFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (true) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) return kSweepOpenQuote;
                if (line[i] == '"') {
                    // A doubled quote is tested before a closing one; otherwise the first of the
                    // pair would end the field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') return kSweepAfterQuote;
        } else {
            const std::size_t end = line.find(',', i);
            field =
                line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            if (field.find('"') != std::string::npos) return kSweepStrayQuote;
            i = end == std::string_view::npos ? line.size() : end;
        }
        fields.push_back(std::move(field));
        // The end is tested before the comma is stepped over, so "a," goes round once more and
        // gives a second, empty field, and an empty line gives one empty field.
        if (i >= line.size()) return std::nullopt;
        ++i;  // the comma
    }
}

namespace {

// The shortest text that reads back as v, with a full stop.
std::string Shortest(double v) {
    char buffer[32];
    // to_chars ignores the process's locale and writes no terminating zero, so the string is cut
    // at result.ptr. The longest shortest form of a double has 24 characters and fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// The whole text must be the number: an empty text, a leading space or plus sign, or trailing
// characters give no value. from_chars also reads "inf" and "nan", hence the test for a finite
// result.
std::optional<double> Number(std::string_view text) {
    double v = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

// Compares whole names, case included, so Text01 is no key even where Text1 is. Short names such
// as kLevel are not accepted here; callers pass the name through SetupKeyOf first.
bool IsSetupKey(std::string_view key) {
    if (key == "DecimalSeparator") return true;
    for (const SetupFrame& frame : SetupFrames())
        if (key == frame.key) return true;
    for (const SetupCheck& c : SetupChecks())
        if (key == "Check" + std::to_string(int(c.check))) return true;
    for (const SetupBox& b : SetupBoxes())
        if (key == "Text" + std::to_string(int(b.box))) return true;
    return false;
}

std::span<const ShortBoxName> ShortBoxNames() {
    // Each caption's name before its unit; the calculator's k is the level kLevel, so that the
    // restoring force's coefficient keeps the k its caption gives it.
    static constexpr ShortBoxName kNames[] = {
        {"n", Text1},     {"kLevel", Text2}, {"k", Text3},   {"V0", Text4},      {"F0", Text5},
        {"F0exp", Text6}, {"L0", Text7},     {"R0", Text8},  {"Mt", Text11},     {"Mx", Text12},
        {"w0", Text13},   {"NC", Text15},    {"m", Text16},  {"NCfile", Text17}, {"h", Text18},
        {"dY", Text19},   {"qe", Text20},    {"ME", Text22},
    };
    return kNames;
}

// An unknown name comes back unchanged, so the result still has to be checked by the caller.
std::string SetupKeyOf(std::string_view key) {
    for (const ShortBoxName& n : ShortBoxNames())
        if (key == n.name) return "Text" + std::to_string(int(n.box));
    return std::string(key);
}

std::string ShortBoxNameList() {
    std::string out = "  ";
    int onLine = 0;
    for (const ShortBoxName& n : ShortBoxNames()) {
        if (onLine == 6) {
            out += "\n  ";
            onLine = 0;
        } else if (onLine > 0) {
            out += ", ";
        }
        out += std::string(n.name) + " = Text" + std::to_string(int(n.box));
        ++onLine;
    }
    return out + "\n";
}

SweepReading ParseSweep(std::string_view bytes) {
    SweepReading reading;
    auto fail = [&reading](int line, std::string what) {
        reading.sweep = Sweep{};
        reading.error = SetupError{line, std::move(what)};
        return reading;
    };
    // Left in place, the mark would become part of the first key and the header would be refused.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    // A file whose lines end in CR alone (old Mac OS) would read as one header of many keys.
    if (bytes.find('\r') != std::string_view::npos && bytes.find('\n') == std::string_view::npos)
        return fail(0, kSetupCrLineEnds);
    Sweep& sweep = reading.sweep;
    bool header = false;
    std::vector<std::string> fields;
    for (int number = 1; !bytes.empty(); ++number) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A line of blanks is no row, as it is none for the tools that count and split a sweep.
        if (line.find_first_not_of(" \t\r\v\f") == std::string_view::npos || line[0] == '#')
            continue;

        const std::optional<std::string> fault = SplitCsvFields(line, fields);
        if (!header) {
            if (fault) return fail(number, *fault);
            std::set<std::string, std::less<>> seen;
            for (std::string& key : fields) {
                // The key is replaced in place, so sweep.keys gets full names, while messages
                // quote the name as the file has it. Duplicates are looked for after the
                // replacement: columns n and Text1 are the same key twice.
                const std::string given = key;
                key = SetupKeyOf(given);
                if (!IsSetupKey(key)) return fail(number, FillMessage(kSweepNotAKey, {given}));
                if (!seen.insert(key).second)
                    return fail(number, FillMessage(kSweepKeyTwice, {given}));
            }
            sweep.keys = fields;
            header = true;
            continue;
        }
        SweepRow row;
        row.line = number;
        // A faulty row is still added, without values, so the rows after it keep their numbers,
        // which --rows and the log names depend on.
        if (fault) {
            row.fault = *fault;
        } else if (fields.size() != sweep.keys.size()) {
            row.fault = FillMessage(kSweepValueCount, {std::to_string(fields.size()),
                                                       std::to_string(sweep.keys.size())});
        } else {
            row.values = fields;
        }
        sweep.rows.push_back(std::move(row));
    }
    if (!header) return fail(0, kSweepNoHeader);
    if (sweep.rows.empty()) return fail(0, kSweepNoRows);
    return reading;
}

// The last branch takes whatever is left, so a new VaryFault needs a branch of its own before it.
std::string VaryReason(VaryFault fault) {
    return fault == VaryFault::Form      ? std::string(kVaryForm)
           : fault == VaryFault::NotABox ? std::string(kVaryNotABox)
           : fault == VaryFault::Numbers ? std::string(kVaryNumbers)
           : fault == VaryFault::Count   ? FillMessage(kVaryCount, {std::to_string(kMaxVaryRows)})
                                         : std::string(kVaryLogSign);
}

// Checks run in the order key, form, numbers, count, sign, and the first failure is the one
// reported. After a failure the axis may be partly filled, so callers must look at `fault` or
// `error` before using it.
VaryReading ParseVary(std::string_view text) {
    VaryReading reading;
    auto fail = [&reading, text](VaryFault fault) {
        reading.error = FillMessage(kVaryWrong, {text, VaryReason(fault)});
        reading.fault = fault;
        return reading;
    };
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return fail(VaryFault::Form);
    VaryAxis& axis = reading.axis;
    axis.key = SetupKeyOf(text.substr(0, equals));
    bool box = false;
    for (const SetupBox& b : SetupBoxes())
        if (axis.key == "Text" + std::to_string(int(b.box))) box = true;
    if (!box) return fail(VaryFault::NotABox);
    std::vector<std::string_view> parts;
    for (std::string_view rest = text.substr(equals + 1);;) {
        const std::size_t colon = rest.find(':');
        parts.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    if (parts.size() < 3 || parts.size() > 4 || (parts.size() == 4 && parts[3] != "log"))
        return fail(VaryFault::Form);
    const std::optional<double> first = Number(parts[0]), last = Number(parts[1]);
    if (!first || !last) return fail(VaryFault::Numbers);
    std::size_t count = 0;
    // An unsigned from_chars refuses a minus sign and reports a number too large for the type, so
    // both end as a Count fault. The lower limit of 1 also keeps SweepRowAt from dividing by zero.
    const auto counted = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), count);
    if (counted.ec != std::errc() || counted.ptr != parts[2].data() + parts[2].size() ||
        count < 1 || count > kMaxVaryRows)
        return fail(VaryFault::Count);
    axis.first = *first;
    axis.last = *last;
    axis.count = count;
    axis.log = parts.size() == 4;
    // LogStep needs a positive ratio of the ends and the logarithm of each, which rules out zero
    // and mixed signs.
    if (axis.log && !((*first > 0 && *last > 0) || (*first < 0 && *last < 0)))
        return fail(VaryFault::LogSign);
    return reading;
}

// `rows` stays empty on purpose. The separator is '.' because Shortest writes the values that way,
// and RowSetup exchanges it where the base uses another.
Sweep VarySweep(const std::vector<VaryAxis>& axes) {
    Sweep sweep;
    sweep.decimalSeparator = '.';
    for (const VaryAxis& axis : axes) sweep.keys.push_back(axis.key);
    sweep.axes = axes;
    return sweep;
}

namespace {

// The value a fraction f of the way from first to last. Where the span itself is too large for
// a double (-1E308 to 1E308) it is never formed: each end is weighed instead.
double LinearStep(double first, double last, double f) {
    const double span = last - first;
    if (std::isfinite(span)) return first + span * f;
    // For -1E308 to 1E308 and f = 0.5 the span would be infinite, but the two weighed ends sum to
    // 0.
    return first * (1 - f) + last * f;
}

// The value a fraction f of the way from first to last in the logarithm (both of one sign).
// Where their ratio is too large or too small for a double (1E-300 to 1E300) the logarithms
// are interpolated instead.
double LogStep(double first, double last, double f) {
    // From 1 to 1000 with f = 1/3 the ratio 1000 gives about 10. Two negative ends also give a
    // positive ratio, and `first` carries the sign; the logarithm path drops the sign with fabs
    // and puts it back with copysign.
    const double ratio = last / first;
    if (std::isfinite(ratio) && ratio != 0) return first * std::pow(ratio, f);
    const double a = std::log(std::fabs(first)), b = std::log(std::fabs(last));
    return std::copysign(std::exp(a + (b - a) * f), first);
}

// The i-th of the axis's values, as its cell holds it.
std::string AxisValue(const VaryAxis& axis, std::size_t i) {
    // The ends are the values given, not the last step of a sum.
    double v = axis.first;
    if (i + 1 == axis.count && i > 0) {
        v = axis.last;
    } else if (i > 0) {
        // Reached only when i lies strictly between the ends, so count is at least 3 and the
        // divisor is not zero. For 0:1:5, i = 1 gives f = 1/4. An axis of one value gives FIRST.
        const double f = static_cast<double>(i) / static_cast<double>(axis.count - 1);
        v = axis.log ? LogStep(axis.first, axis.last, f) : LinearStep(axis.first, axis.last, f);
    }
    return Shortest(v);
}

}  // namespace

std::size_t SweepRowCount(const Sweep& sweep) {
    if (sweep.axes.empty()) return sweep.rows.size();
    std::size_t rows = 1;
    for (const VaryAxis& axis : sweep.axes) rows *= axis.count;
    return rows;
}

// The index must be below SweepRowCount. For generated rows it is read as a number whose digits
// have the axes' counts as bases: with counts 2 and 3, index 4 gives 4 % 3 = 1 on the last axis,
// then 4 / 3 = 1 on the first. `line` stays 0, which marks the row as generated.
SweepRow SweepRowAt(const Sweep& sweep, std::size_t index) {
    if (sweep.axes.empty()) return sweep.rows[index];
    SweepRow row;
    row.values.resize(sweep.axes.size());
    // The last axis varies fastest.
    for (std::size_t a = sweep.axes.size(); a-- > 0;) {
        row.values[a] = AxisValue(sweep.axes[a], index % sweep.axes[a].count);
        index /= sweep.axes[a].count;
    }
    return row;
}

Setup RowSetup(const Setup& base, const Setup& row, std::optional<char> rowSeparator,
               const NumberLocale& locale) {
    Setup setup = base;
    // A DecimalSeparator column wins over the sweep's own separator. With neither, the texts are
    // copied as they stand and so read as the base's do.
    if (row.decimalSeparator) rowSeparator = row.decimalSeparator;
    const NumberLocale target = base.decimalSeparator ? FileLocale(*base.decimalSeparator) : locale;
    const bool exchange = rowSeparator && FileLocale(*rowSeparator).decimal != target.decimal;
    for (const SetupFrame& frame : SetupFrames())
        if (row.*frame.field) setup.*frame.field = row.*frame.field;
    for (std::size_t c = 0; c < row.checks.size(); ++c)
        if (row.checks[c]) setup.checks[c] = row.checks[c];
    // An unset text keeps the base's, while one that is set but empty replaces it. The result
    // keeps the base's decimalSeparator, since the row's texts are converted to suit it: a row's
    // 0.5 becomes 0,5 over a base written with commas.
    for (const SetupBox& b : SetupBoxes()) {
        const std::optional<std::string>& text = row.texts[b.box];
        if (!text) continue;
        setup.texts[b.box] =
            exchange ? ExchangeSeparators(*text, FileLocale(*rowSeparator), target) : *text;
    }
    return setup;
}

// ParseSweep splits lines before fields, so no value holds a line feed and each key keeps to its
// own line.
std::string RowSetupText(const Sweep& sweep, const SweepRow& row) {
    std::string text = "[Velmot]\n";
    for (std::size_t i = 0; i < sweep.keys.size() && i < row.values.size(); ++i)
        text.append(sweep.keys[i]).append("=").append(row.values[i]).append("\n");
    return text;
}

std::optional<RowRange> ParseRowRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    RowRange range;
    auto number = [](std::string_view digits, std::size_t& n) {
        // Eighteen digits stay below the limit of a 64-bit size_t, so the conversion cannot
        // overflow and its result needs no check. A second dash, as in 3-7-9, fails the digit
        // test.
        if (digits.empty() || digits.size() > 18) return false;
        for (char c : digits)
            if (c < '0' || c > '9') return false;
        std::from_chars(digits.data(), digits.data() + digits.size(), n);
        return n >= 1;
    };
    // 5-5 is one row; 0-5 and 7-3 are refused. The last row is not compared with the sweep's size
    // here; RunSweepRows cuts it down to the row count.
    if (!number(text.substr(0, dash), range.first) || !number(text.substr(dash + 1), range.last) ||
        range.last < range.first)
        return std::nullopt;
    return range;
}

}  // namespace velmot
