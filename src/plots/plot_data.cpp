/*
 * Turns the text of --plot into a choice of quantities, gathers their values row by row and writes
 * them as CSV. Choose fixes the columns; then either Follow reads what a record has gained, or
 * Begin and Add feed a run directly, and both ways end in Add. With a section chosen, rows go
 * through the motion's events instead, and the points found there become the columns. BeginColumns
 * resets the state these share, so the choice and the run's head have to be set before it is
 * called.
 */
#include "plots/plot_data.h"

#include "plots/plot_choice.h"

#include "core/messages.h"
#include "plots/plot_messages.h"

#include <cmath>
#include <cstring>

namespace velmot {

std::optional<PlotChoice> ParsePlotChoice(std::string_view text, std::string* error) {
    auto fail = [error](std::string what) {
        if (error != nullptr) *error = std::move(what);
        return std::nullopt;
    };
    auto quantity = [](std::string_view key) { return QuantityByKey(key); };
    // Only the whole text matches: "section,t:x" goes on to the pairs and fails there, as
    // "section" has no colon.
    if (text == kSectionKey) return SectionChoice();
    PlotChoice choice;
    bool first = true;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        const std::size_t colon = pair.find(':');
        // A trailing comma ends here too: after "t:x," the remaining text is empty and so is no
        // pair.
        if (colon == std::string_view::npos) return fail(FillMessage(kPlotNoPair, {pair}));
        const std::string_view xKey = pair.substr(0, colon), yKey = pair.substr(colon + 1);
        for (const std::string_view key : {xKey, yKey})
            if (!quantity(key)) return fail(FillMessage(kPlotNoQuantity, {key}));
        const Quantity x = *quantity(xKey), y = *quantity(yKey);
        // The first pair sets the shared X, so the check below can fail only from the second pair
        // on.
        if (first) choice.x = x;
        if (x != choice.x) return fail(FillMessage(kPlotOtherX, {xKey, Info(choice.x).key}));
        choice.ys.push_back(y);
        first = false;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return choice;
}

std::optional<std::string> PlotChoiceError(std::string_view text) {
    std::string error;
    if (ParsePlotChoice(text, &error)) return std::nullopt;
    return error;
}

std::string PlotQuantityKeys() {
    std::string text, line = " ";
    for (const QuantityInfo& info : Quantities()) {
        // The 2 counts the space before the key and keeps one column spare: a line of 75 with a
        // key of 3 gives 80 and still fits, ending up 79 long.
        if (line.size() + std::strlen(info.key) + 2 > 80) {
            text += line;
            text += '\n';
            line.erase(1);  // back to the indent
        }
        line += ' ';
        line += info.key;
    }
    text += line;
    text += '\n';
    return text;
}

void PlotData::Choose(PlotChoice choice) {
    choice_ = std::move(choice);
    // One column per Y has to exist before BeginColumns, which sizes the ranges from their number.
    y_.assign(choice_.ys.size(), {});
    BeginColumns();
    // A count no record is expected to reach, so that the next Follow sees another run and starts
    // from its first kept row.
    runs_ = ~std::uint64_t{0};
}

void PlotData::BeginColumns() {
    x_.clear();
    for (std::vector<double>& y : y_) y.clear();
    ranges_.assign(y_.size() + 1, {});
    up_ = down_ = true;
    grid_ = {};
    taken_ = missing_ = 0;
    // The drive's period is known only from a run's head; until one has started, the events get 0.
    events_ = MotionEvents(false, started_ ? head_.drivePeriod : 0);
    ++generation_;
    ++begun_;
}

void PlotData::Begin(const RunHead& head) {
    head_ = head;
    started_ = true;
    BeginColumns();
}

void PlotData::Add(const RunRow& row) {
    // Here taken_ counts rows, not points, so Follow knows where to go on even when a row adds no
    // point.
    if (choice_.section) {
        ++taken_;
        AddToSection(row);
        return;
    }
    const double x = Value(choice_.x, row, head_);
    if (!x_.empty()) {
        // Equal neighbours clear neither flag, so a constant X counts as monotonic.
        if (x < x_.back()) up_ = false;
        if (x > x_.back()) down_ = false;
    }
    x_.push_back(x);
    Widen(ranges_[0][0], x, false);
    Widen(ranges_[0][1], x, true);
    for (std::size_t k = 0; k < y_.size(); ++k) {
        const double y = Value(choice_.ys[k], row, head_);
        y_[k].push_back(y);
        Widen(ranges_[k + 1][0], y, false);
        Widen(ranges_[k + 1][1], y, true);
    }
    ++taken_;
    if (x_.size() > limit_) {
        // Thinning changes the columns but not taken_, so the place in the record is kept;
        // generation_ tells readers that the earlier points are no longer the same.
        ThinRows(x_, y_, monotonicX(), limit_, grid_);
        ++generation_;
    }
}

bool PlotData::Follow(const RunRecord& record) {
    // Rows are numbered from the run's Start: with 100 dropped and 50 held, the record has rows
    // 100 to 149. If taken_ is 120, reading goes on at index 20; if it is 90, rows 90 to 99 are
    // lost and the columns begin again.
    const std::size_t gone = record.dropped(), end = gone + record.size();
    const bool again = record.runs() != runs_ || taken_ < gone;
    if (again) {
        runs_ = record.runs();
        started_ = record.started();
        if (started_) head_ = record.head();
        BeginColumns();
        if (!started_) return true;
        // Set after BeginColumns, which zeroes both; starting them equal makes rows() count only
        // what is really taken.
        taken_ = missing_ = gone;
    }
    if (taken_ >= end) return again;
    const std::size_t before = x_.size();
    // The whole record at once in one allocation; the rows of a run going on in the vectors'
    // own doubling (reserving each refresh's size would copy every column each time).
    if (x_.empty() && !choice_.section) {
        const std::size_t rows = std::min(end - taken_, limit_);
        x_.reserve(rows);
        for (std::vector<double>& y : y_) y.reserve(rows);
    }
    for (std::size_t i = taken_ - gone; i < record.size(); ++i) Add(record.row(i));
    // A section gains a point only once a period of the drive.
    return again || !choice_.section || x_.size() != before;
}

void PlotFollower::RunStarted(const RunState& s, Panel& panel) {
    data_.Begin(TakeRunHead(s, panel));
}

void PlotFollower::DisplayStepShown(const RunState& s, const Panel&) {
    // A step shown before RunStarted is passed over, as there is no head yet to read its values
    // with.
    if (data_.started()) data_.Add(TakeRow(s, data_.head().twoCoordinates));
}

// A row into the section's events, and the section's new points into the columns (x, then vx
// for the one Y).
void PlotData::AddToSection(const RunRow& row) {
    // One row may add no point, so the events' list is compared with its earlier length and only
    // the new tail is copied.
    const std::size_t before = events_.section().size();
    events_.Add({row[kRowT], row[kRowXe], row[kRowVXe], 0, 0});
    const std::vector<MotionPoint>& points = events_.section();
    for (std::size_t i = before; i < points.size(); ++i) {
        const double y = points[i].vx;
        // With no Y chosen the span is empty, and only X grows.
        Append(points[i].x, std::span<const double>(&y, y_.empty() ? 0 : 1));
    }
}

// One point of the columns, with the ranges and the sense of X kept up.
void PlotData::Append(double x, std::span<const double> ys) {
    if (!x_.empty()) {
        if (x < x_.back()) up_ = false;
        if (x > x_.back()) down_ = false;
    }
    x_.push_back(x);
    for (std::size_t k = 0; k < y_.size() && k < ys.size(); ++k) y_[k].push_back(ys[k]);
    Widen(ranges_[0][0], x, false);
    Widen(ranges_[0][1], x, true);
    // Column 0 is X, so the range of the Y at index c - 1 stands at c.
    for (std::size_t c = 1; c < ranges_.size() && c - 1 < ys.size(); ++c) {
        Widen(ranges_[c][0], ys[c - 1], false);
        Widen(ranges_[c][1], ys[c - 1], true);
    }
}

bool WritePlotCsv(const RunRecord& record, const PlotChoice& choice, std::string_view version,
                  std::string_view date, const std::function<bool(std::string_view)>& sink) {
    const RunHead& head = record.head();
    std::string piece = CsvComments(head, version, date, record.dropped(), record.methodChanged());
    if (choice.section) {
        // The section's points, not the rows: the instant, x and vx.
        PlotData section;
        // A separate PlotData goes through the record from its oldest kept row, so the file
        // doesn't depend on what a window has taken so far.
        section.Choose(choice);
        section.Follow(record);
        piece.append(CsvName(Quantity::t)).append(",").append(CsvName(Quantity::x));
        piece.append(",").append(CsvName(Quantity::vx)).append("\r\n");
        const std::vector<MotionPoint>& points = section.section();
        for (const MotionPoint& p : points) {
            AppendCsvNumber(piece, p.t);
            piece.push_back(',');
            AppendCsvNumber(piece, p.x);
            piece.push_back(',');
            AppendCsvNumber(piece, p.vx);
            piece.append("\r\n");
        }
        return sink(piece);
    }
    piece.append(CsvName(choice.x));
    for (const Quantity y : choice.ys) piece.append(",").append(CsvName(y));
    piece.append("\r\n");
    constexpr std::size_t kPiece = 1 << 20;
    auto field = [&piece](double v) {
        // NaN or infinity writes nothing, while the commas around it stay, so the later fields
        // keep their columns.
        if (std::isfinite(v)) AppendCsvNumber(piece, v);
    };
    for (std::size_t i = 0; i < record.size(); ++i) {
        const RunRow& row = record.row(i);
        field(Value(choice.x, row, head));
        for (const Quantity y : choice.ys) {
            piece.push_back(',');
            field(Value(y, row, head));
        }
        piece.append("\r\n");
        // Checked after a whole row, so a piece ends at a line's end and may run slightly over 1
        // MiB; memory stays bounded however long the record.
        if (piece.size() >= kPiece) {
            if (!sink(piece)) return false;
            piece.clear();
        }
    }
    // Hands over the rest, which for a record without rows is the comments and the header.
    return sink(piece);
}

}  // namespace velmot
