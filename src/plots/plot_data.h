#pragma once
// The values a plot shows, taken from the run record: the column of X and a column for each
// Y, kept up with the record as the run goes, and written as CSV.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "control/run_record.h"
#include "core/run_observer.h"
#include "display/events.h"
#include "plots/quantities.h"
#include "plots/row_thinning.h"
#include "plots/thinning.h"

namespace velmot {

// What a plot shows: one X, and one or more Y against it.
struct PlotChoice {
    Quantity x = Quantity::t;
    std::vector<Quantity> ys;
    // The stroboscopic section of a driven motion: vx against x once each period of the drive
    // (RunHead::drivePeriod), interpolated between the rows by the motion's events, in place
    // of every row.
    bool section = false;
};
// The section as --plot names it, alone: "section".
inline constexpr char kSectionKey[] = "section";
inline PlotChoice SectionChoice() {
    return {Quantity::x, {Quantity::vx}, true};
}

// "X:Y[,X:Y…]", the --plot option: every pair shares the one X; or "section". The choice, or in
// `error` what is wrong, in a sentence.
std::optional<PlotChoice> ParsePlotChoice(std::string_view text, std::string* error);

// The columns of a whole run, however long: up to `limit` rows they are the rows themselves;
// beyond it the rows are thinned (ThinRows) to half the limit, and again each time they pass
// it, so that a chart drawn from them shows the whole run and the memory stays bounded.
class PlotData {
  public:
    // The window's plots: the run record's rows, 1 048 576, are kept whole.
    static constexpr std::size_t kDefaultLimit = std::size_t{1} << 20;

    explicit PlotData(std::size_t limit = kDefaultLimit)
        : limit_(std::max<std::size_t>(limit, 64)) {}

    // Starts over with these quantities; the next Follow takes every row again.
    void Choose(PlotChoice choice);
    const PlotChoice& choice() const { return choice_; }

    // Takes the rows the record gained since the last call; after a Start, all of them again.
    // Rows that leave the record once it is full stay here (thinned as the run grows); only
    // when the record dropped rows that were never taken (the window was closed meanwhile) do
    // the columns begin again, with the rows it still has. Returns whether the columns changed.
    bool Follow(const RunRecord& record);
    // The same fed a run's rows one by one, as a run without a window goes: Begin at its Start
    // (the choice stays), then Add for each display step.
    void Begin(const RunHead& head);
    void Add(const RunRow& row);

    bool started() const { return started_; }
    const RunHead& head() const { return head_; }
    // The display steps of the run the columns stand for, and those before them that they
    // lack (gone from the record before they were taken).
    std::size_t rows() const { return taken_ - missing_; }
    std::size_t missing() const { return missing_; }

    std::size_t size() const { return x_.size(); }
    std::span<const double> xs() const { return x_; }
    std::span<const double> ys(std::size_t i) const { return y_[i]; }
    // X never decreases or never increases over the rows taken (as time does).
    bool monotonicX() const { return up_ || down_; }
    // The drawable range of X (column 0) or of the i-th Y (column i + 1), on a linear or a
    // logarithmic axis: DrawableRange of the column, kept up as it grows.
    ValueRange range(std::size_t column, bool log) const { return ranges_[column][log ? 1 : 0]; }
    // Counts the times the columns began again (a choice, a Start, the oldest rows gone): while
    // it stays, the columns only grew.
    std::uint64_t generation() const { return generation_; }
    // Counts the times the columns began again with other rows (a choice, a Start, rows gone
    // before they were taken); unlike generation(), not when they were thinned.
    std::uint64_t begun() const { return begun_; }
    // With a section chosen: its points so far, each with its instant.
    const std::vector<MotionPoint>& section() const { return events_.section(); }

  private:
    void BeginColumns();

    std::size_t limit_;
    PlotChoice choice_;
    bool started_ = false;
    RunHead head_;
    std::uint64_t runs_ = 0;   // the record's Starts when the columns were begun
    std::size_t taken_ = 0;    // rows of the run taken (counted from its Start)
    std::size_t missing_ = 0;  // of them, those the record no longer had
    RowGrid grid_;
    std::vector<double> x_;
    std::vector<std::vector<double>> y_;
    bool up_ = true, down_ = true;
    std::uint64_t generation_ = 0;
    std::uint64_t begun_ = 0;
    std::vector<std::array<ValueRange, 2>> ranges_;
    // The section's events, which the rows taken go through in place of the columns.
    MotionEvents events_{false};

    void Append(double x, std::span<const double> ys);
    void AddToSection(const RunRow& row);
};

// The chosen quantities of a run without a window (--plot), taken as it goes: its display
// steps' rows go into the columns and nowhere else, so that however long the run, what it
// holds stays bounded (a few megabytes).
class PlotFollower : public RunObserver {
  public:
    static constexpr std::size_t kRows = std::size_t{1} << 17;

    explicit PlotFollower(PlotChoice choice, std::size_t limit = kRows) : data_(limit) {
        data_.Choose(std::move(choice));
    }
    void RunStarted(const RunState& s, Panel& panel) override;
    void DisplayStepShown(const RunState& s, const Panel& panel) override;
    const PlotData& data() const { return data_; }

  private:
    PlotData data_;
};

// The chosen quantities of every row of the record as CSV, as the run's CSV is written: its
// comment lines, a header row of column names, one row per display step (an empty field where
// a quantity has no value), lines ending in CR LF. Handed to the sink in pieces; false at the
// first piece it refuses.
bool WritePlotCsv(const RunRecord& record, const PlotChoice& choice, std::string_view version,
                  std::string_view date, const std::function<bool(std::string_view)>& sink);

}  // namespace velmot
