#pragma once
// What the results table says of one run: the readouts of its last display step, and over all
// its display steps the extremes and the amplitude of its last full period.
#include <limits>
#include <optional>

#include "core/run_observer.h"
#include "runlog/run_csv.h"

namespace velmot {

struct RunResults {
    bool shown = false;  // whether any display step came; the rest is empty until one does
    bool twoCoordinates = false;
    double E0 = 0;       // the run's initial total energy, as the run's CSV takes it
    RunRow last{};       // the quantities of the last display step, as the readouts show them
    double maxAbsX = 0;  // largest |Xe|
    double minR = std::numeric_limits<double>::infinity(), maxR = 0;  // two coordinates
    // Largest |dE/E0| over the display steps whose ratio a double holds; none when no step's
    // does (E0 = 0, or so small that every ratio is too large), as the run's CSV has none.
    std::optional<double> maxAbsDE;
    // Half the range of Xe from one local maximum to the next, for the last two maxima: the
    // amplitude of the last full period; none before two maxima came.
    std::optional<double> amplitude;
};

// Follows a run's display steps into its results. It reads only what the display step has
// already worked out (the quantities of the run's CSV), so it changes nothing the run does.
class ResultsObserver : public RunObserver {
  public:
    void RunStarted(const RunState& s, Panel& panel) override;
    void DisplayStepShown(const RunState& s, const Panel& panel) override;
    const RunResults& results() const { return results_; }

  private:
    void Follow(double x);

    RunResults results_;
    std::size_t samples_ = 0;
    double previous_ = 0, beforePrevious_ = 0;
    bool haveMaximum_ = false;
    double lastMaximum_ = 0, minimumSince_ = 0;
};

}  // namespace velmot
