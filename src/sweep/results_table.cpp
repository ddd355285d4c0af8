#include "sweep/results_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "core/messages.h"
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
}  // namespace

MergedTable MergeTables(const std::vector<TablePart>& parts) {
    MergedTable merged;
    auto fail = [&merged](std::string what) {
        merged.table.clear();
        merged.error = std::move(what);
        merged.status = 2;
        return merged;
    };
    if (parts.empty()) return fail(kMergeNothing);
    std::string head;
    std::size_t rows = 0, stateField = 0;
    std::map<std::size_t, std::pair<std::string_view, const TablePart*>> lines;
    std::vector<std::string> fields;
    for (const TablePart& part : parts) {
        auto notRead = [&part](std::string_view why) {
            return FillMessage(kMergePartNotRead, {part.name, why});
        };
        std::string_view bytes = part.bytes;
        // The head: the comment lines and the header row.
        std::size_t headEnd = 0;
        while (true) {
            const std::size_t end = bytes.find("\r\n", headEnd);
            if (end == std::string_view::npos) return fail(notRead(kMergeNoHeader));
            const bool comment = bytes[headEnd] == '#';
            headEnd = end + 2;
            if (!comment) break;
        }
        // A table holds no control byte but its line ends; one would tear its rows apart.
        if (const std::size_t line = LineWithControlByte(bytes); line != 0)
            return fail(notRead(FillMessage(kMergeControlByte, {std::to_string(line)})));
        const std::string_view partHead = bytes.substr(0, headEnd);
        if (head.empty()) {
            head = partHead;
            const std::size_t at = head.find(std::string("\r\n") + kRowsComment);
            if (at == std::string::npos) return fail(notRead(kMergeNoRowCount));
            const char* digits = head.data() + at + 2 + std::string_view(kRowsComment).size();
            std::from_chars(digits, head.data() + head.size(), rows);
            const std::size_t headerStart = head.rfind("\r\n", head.size() - 3) + 2;
            SplitCsvFields(
                std::string_view(head).substr(headerStart, head.size() - 2 - headerStart), fields);
            const std::size_t fromEnd = StateColumnFromEnd();
            stateField = fields.size() >= fromEnd ? fields.size() - fromEnd : 0;
        } else if (partHead != head) {
            return fail(FillMessage(kMergeOtherSweep, {part.name, parts[0].name}));
        }
        for (std::size_t at = headEnd; at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            if (end == std::string_view::npos) return fail(notRead(kMergeCutShort));
            const std::string_view line = bytes.substr(at, end + 2 - at);
            at = end + 2;
            std::size_t number = 0;
            const auto read = std::from_chars(line.data(), line.data() + line.size(), number);
            if (read.ec != std::errc() || *read.ptr != ',' || number < 1 || number > rows)
                return fail(
                    notRead(FillMessage(kMergeNoNumber, {line.substr(0, line.size() - 2)})));
            const auto [it, added] = lines.emplace(number, std::make_pair(line, &part));
            if (!added)
                return fail(FillMessage(
                    kMergeRowTwice, {std::to_string(number), it->second.second->name, part.name}));
        }
    }
    if (lines.size() != rows) {
        // The first few rows that no part holds.
        std::string missing;
        std::size_t shown = 0;
        for (std::size_t n = 1; n <= rows && shown <= 5; ++n) {
            if (lines.count(n) != 0) continue;
            if (++shown <= 5) missing += (missing.empty() ? "" : ", ") + std::to_string(n);
        }
        return fail(FillMessage(kMergeRowsMissing,
                                {std::to_string(rows - lines.size()), std::to_string(rows),
                                 missing + (shown > 5 ? ", …" : "")}));
    }
    merged.table = head;
    for (const auto& [number, line] : lines) {
        merged.table.append(line.first);
        SplitCsvFields(line.first.substr(0, line.first.size() - 2), fields);
        const std::string& state = stateField < fields.size() ? fields[stateField] : "";
        if (state == "bad row")
            merged.status = 2;
        else if (state != "ok" && merged.status < 1)
            merged.status = 1;
    }
    return merged;
}

}  // namespace velmot
