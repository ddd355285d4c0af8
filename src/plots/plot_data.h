#pragma once
// The values a plot shows, taken from the run record: the column of X and a column for each
// Y, kept up with the record as the run goes, and written as CSV.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "control/run_record.h"
#include "display/events.h"
#include "plots/quantities.h"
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

class PlotData {
  public:
    // Starts over with these quantities; the next Follow takes every row again.
    void Choose(PlotChoice choice);
    const PlotChoice& choice() const { return choice_; }

    // Takes the rows the record gained since the last call; all of them again after a Start or
    // once the oldest rows have gone. Returns whether the columns changed.
    bool Follow(const RunRecord& record);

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
    // With a section chosen: its points so far, each with its instant.
    const std::vector<MotionPoint>& section() const { return events_.section(); }

  private:
    PlotChoice choice_;
    std::uint64_t runs_ = 0;   // the record's Starts when the columns were begun
    std::size_t dropped_ = 0;  // its rows gone then
    std::vector<double> x_;
    std::vector<std::vector<double>> y_;
    bool up_ = true, down_ = true;
    std::uint64_t generation_ = 0;
    std::vector<std::array<ValueRange, 2>> ranges_;
    // The section's: the rows taken into its events so far.
    std::size_t sectionRows_ = 0;
    MotionEvents events_{false};

    void Append(double x, std::span<const double> ys);
    void FollowSection(const RunRecord& record, std::size_t to);
};

// The chosen quantities of every row of the record as CSV, as the run's CSV is written: its
// comment lines, a header row of column names, one row per display step (an empty field where
// a quantity has no value), lines ending in CR LF. Handed to the sink in pieces; false at the
// first piece it refuses.
bool WritePlotCsv(const RunRecord& record, const PlotChoice& choice, std::string_view version,
                  std::string_view date, const std::function<bool(std::string_view)>& sink);

}  // namespace velmot
