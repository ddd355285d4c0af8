#include "sweep/results_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "core/messages.h"
#include "sweep/sweep_messages.h"
#include "sweep/sweep_table.h"

namespace velmot {
namespace {

constexpr const char* kRowsComment = "# строк: ";

void AppendCell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The first line of the part (from 1) that holds a control byte other than its CR LF end, or 0.
// A CR that ends the part is a line end cut short, which the merge names as such.
std::size_t LineWithControlByte(std::string_view bytes) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 == bytes.size()) break;
        if (bytes[i] == '\r' && bytes[i + 1] == '\n') {
            ++i;
            ++line;
        } else if (IsControlByte(bytes[i])) {
            return line;
        }
    }
    return 0;
}

const char* StateName(RowOutcome::State state) {
    switch (state) {
        case RowOutcome::State::Ok:
            return "ok";
        case RowOutcome::State::Message:
            return "message";
        case RowOutcome::State::BadRow:
            return "bad row";
    }
    return "";
}

// A number's cell: empty where there is none.
void NumberCell(std::string& out, bool present, double v) {
    if (present) AppendCsvNumber(out, v);
}
void OptionalCell(std::string& out, const std::optional<double>& v) {
    NumberCell(out, v.has_value(), v.value_or(0));
}

// The readout of the last display step in the row `index` of the run's results; y and r only in
// two coordinates, where the boxes show them.
template <int Index, bool TwoOnly = false>
void LastCell(std::string& out, const RowOutcome& row) {
    const RunResults& r = row.results;
    NumberCell(out, r.shown && (!TwoOnly || r.twoCoordinates), r.last[Index]);
}

constexpr ResultColumn kColumns[] = {
    {kStateColumn.data(), "",
     [](std::string& out, const RowOutcome& row) { out.append(StateName(row.state)); }},
    {"step", "",
     [](std::string& out, const RowOutcome& row) {
         if (row.state == RowOutcome::State::Message) out.append(std::to_string(row.step));
     }},
    {"message", "", [](std::string& out, const RowOutcome& row) { AppendCell(out, row.message); }},
    {"steps", "",
     [](std::string& out, const RowOutcome& row) {
         if (row.state != RowOutcome::State::BadRow) out.append(std::to_string(row.steps));
     }},
    {"t", "s", LastCell<kRowT>},
    {"x", "m", LastCell<kRowXe>},
    {"y", "m", LastCell<kRowYe, true>},
    {"r", "m", LastCell<kRowR, true>},
    {"v", "m/s", LastCell<kRowV>},
    {"mc", "kg", LastCell<kRowMc>},
    {"Fk", "N", LastCell<kRowFkX>},
    {"dEp", "J", LastCell<kRowDEp>},
    {"dEk", "J", LastCell<kRowDEk>},
    {"dE", "J", LastCell<kRowDE>},
    {"max|x|", "m",
     [](std::string& out, const RowOutcome& row) {
         NumberCell(out, row.results.shown, row.results.maxAbsX);
     }},
    {"min r", "m",
     [](std::string& out, const RowOutcome& row) {
         NumberCell(out, row.results.shown && row.results.twoCoordinates, row.results.minR);
     }},
    {"max r", "m",
     [](std::string& out, const RowOutcome& row) {
         NumberCell(out, row.results.shown && row.results.twoCoordinates, row.results.maxR);
     }},
    {"max|dE/E0|", "",
     [](std::string& out, const RowOutcome& row) { OptionalCell(out, row.results.maxAbsDE); }},
    {"amplitude", "m",
     [](std::string& out, const RowOutcome& row) { OptionalCell(out, row.results.amplitude); }},
    {"period", "s",
     [](std::string& out, const RowOutcome& row) { OptionalCell(out, row.results.period); }},
    {"period drift", "s",
     [](std::string& out, const RowOutcome& row) { OptionalCell(out, row.results.periodDrift); }},
    {"event amplitude", "m",
     [](std::string& out, const RowOutcome& row) {
         OptionalCell(out, row.results.eventAmplitude);
     }},
    {"amplitude drift", "m",
     [](std::string& out, const RowOutcome& row) {
         OptionalCell(out, row.results.amplitudeDrift);
     }},
};

}  // namespace

const std::span<const ResultColumn> kResultColumns = kColumns;

std::string ResultsHead(const Setup& base, std::string_view command, std::size_t rows,
                        std::string_view version, const std::vector<std::string>& keys) {
    std::string out;
    const std::string setup = FormatSetup(base);
    for (std::size_t at = 0; at < setup.size();) {
        const std::size_t end = setup.find('\n', at);
        out.append("# ").append(setup, at, end - at).append("\r\n");
        at = end + 1;
    }
    out.append("# команда: ").append(command).append("\r\n");
    out.append(kRowsComment).append(std::to_string(rows)).append("\r\n");
    out.append("# Velmot ").append(version).append("\r\n");
    out.append("row");
    for (const std::string& key : keys) AppendCell(out.append(","), key);
    for (const ResultColumn& column : kResultColumns) {
        out.append(",").append(column.name);
        if (*column.unit != 0) out.append(" [").append(column.unit).append("]");
    }
    out.append("\r\n");
    return out;
}

void AppendResultsRow(std::string& out, const RowOutcome& row, std::size_t keys) {
    out.append(std::to_string(row.number));
    for (std::size_t i = 0; i < keys; ++i) {
        out.push_back(',');
        // A bad row's value may hold a control byte, which no cell of the table holds: the
        // row's message says what is wrong.
        if (row.values.size() == keys && std::find_if(row.values[i].begin(), row.values[i].end(),
                                                      IsControlByte) == row.values[i].end())
            AppendCell(out, row.values[i]);
    }
    for (const ResultColumn& column : kResultColumns) {
        out.push_back(',');
        column.cell(out, row);
    }
    out.append("\r\n");
}

namespace {
// Where the state stands among the result columns, which close every header.
std::size_t StateColumnFromEnd() {
    for (std::size_t i = 0; i < kResultColumns.size(); ++i)
        if (kResultColumns[i].name == kStateColumn) return kResultColumns.size() - i;
    return 0;  // not reached: the table has its state column
}

// The rows gathered from every part by their number, each with the part it came from, so that
// the merged table comes out in the sweep's order whatever the order of the parts.
using PartRows = std::map<std::size_t, std::pair<std::string_view, const TablePart*>>;

// What every part of one sweep repeats: its comment lines and header row, the number of rows
// the whole sweep has and which field of a row holds its state.
struct SweepHead {
    std::string text;
    std::size_t rows = 0;
    std::size_t stateField = 0;
};

std::string PartNotRead(const TablePart& part, std::string_view why) {
    return FillMessage(kMergePartNotRead, {part.name, why});
}

// Where a part's head (its comment lines and the header row) ends, or npos when no header row
// ends in it.
std::size_t HeadEnd(std::string_view bytes) {
    std::size_t headEnd = 0;
    while (true) {
        const std::size_t end = bytes.find("\r\n", headEnd);
        if (end == std::string_view::npos) return std::string_view::npos;
        const bool comment = bytes[headEnd] == '#';
        headEnd = end + 2;
        if (!comment) return headEnd;
    }
}

// Reads the first part's head: the row count its comment gives and where the state stands in its
// header row. False when the head gives no row count.
bool ReadHead(std::string_view partHead, SweepHead& head, std::vector<std::string>& fields) {
    head.text = partHead;
    const std::string& text = head.text;
    const std::size_t at = text.find(std::string("\r\n") + kRowsComment);
    if (at == std::string::npos) return false;
    const char* digits = text.data() + at + 2 + std::string_view(kRowsComment).size();
    std::from_chars(digits, text.data() + text.size(), head.rows);
    const std::size_t headerStart = text.rfind("\r\n", text.size() - 3) + 2;
    SplitCsvFields(std::string_view(text).substr(headerStart, text.size() - 2 - headerStart),
                   fields);
    const std::size_t fromEnd = StateColumnFromEnd();
    head.stateField = fields.size() >= fromEnd ? fields.size() - fromEnd : 0;
    return true;
}

// Gathers a part's rows after its head into the rows by number; the message when a row is cut
// short, has no number in the sweep or was already given by another part, empty otherwise.
std::string GatherRows(const TablePart& part, std::size_t headEnd, std::size_t rows,
                       PartRows& lines) {
    const std::string_view bytes = part.bytes;
    for (std::size_t at = headEnd; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string_view::npos) return PartNotRead(part, kMergeCutShort);
        const std::string_view line = bytes.substr(at, end + 2 - at);
        at = end + 2;
        std::size_t number = 0;
        const auto read = std::from_chars(line.data(), line.data() + line.size(), number);
        if (read.ec != std::errc() || *read.ptr != ',' || number < 1 || number > rows)
            return PartNotRead(part,
                               FillMessage(kMergeNoNumber, {line.substr(0, line.size() - 2)}));
        const auto [it, added] = lines.emplace(number, std::make_pair(line, &part));
        if (!added)
            return FillMessage(kMergeRowTwice,
                               {std::to_string(number), it->second.second->name, part.name});
    }
    return {};
}

// The message naming how many rows no part holds and the first few of them.
std::string RowsMissing(const PartRows& lines, std::size_t rows) {
    std::string missing;
    std::size_t shown = 0;
    for (std::size_t n = 1; n <= rows && shown <= 5; ++n) {
        if (lines.count(n) != 0) continue;
        if (++shown <= 5) missing += (missing.empty() ? "" : ", ") + std::to_string(n);
    }
    return FillMessage(kMergeRowsMissing,
                       {std::to_string(rows - lines.size()), std::to_string(rows),
                        missing + (shown > 5 ? ", …" : "")});
}
}  // namespace

// The parts are read whole before anything is merged: a part that does not belong to the sweep,
// or a row given twice or by none, leaves no table at all rather than a table with a hole.
MergedTable MergeTables(const std::vector<TablePart>& parts) {
    MergedTable merged;
    auto fail = [&merged](std::string what) {
        merged.table.clear();
        merged.error = std::move(what);
        merged.status = 2;
        return merged;
    };
    if (parts.empty()) return fail(kMergeNothing);
    SweepHead head;
    PartRows lines;
    std::vector<std::string> fields;
    for (const TablePart& part : parts) {
        const std::string_view bytes = part.bytes;
        const std::size_t headEnd = HeadEnd(bytes);
        if (headEnd == std::string_view::npos) return fail(PartNotRead(part, kMergeNoHeader));
        // A table holds no control byte but its line ends; one would tear its rows apart.
        if (const std::size_t line = LineWithControlByte(bytes); line != 0)
            return fail(PartNotRead(part, FillMessage(kMergeControlByte, {std::to_string(line)})));
        const std::string_view partHead = bytes.substr(0, headEnd);
        if (head.text.empty()) {
            if (!ReadHead(partHead, head, fields)) return fail(PartNotRead(part, kMergeNoRowCount));
        } else if (partHead != head.text) {
            return fail(FillMessage(kMergeOtherSweep, {part.name, parts[0].name}));
        }
        if (std::string error = GatherRows(part, headEnd, head.rows, lines); !error.empty())
            return fail(std::move(error));
    }
    if (lines.size() != head.rows) return fail(RowsMissing(lines, head.rows));
    merged.table = head.text;
    for (const auto& [number, line] : lines) {
        merged.table.append(line.first);
        SplitCsvFields(line.first.substr(0, line.first.size() - 2), fields);
        const std::string& state = head.stateField < fields.size() ? fields[head.stateField] : "";
        if (state == "bad row")
            merged.status = 2;
        else if (state != "ok" && merged.status < 1)
            merged.status = 1;
    }
    return merged;
}

}  // namespace velmot
