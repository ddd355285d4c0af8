#include "sweep/run_results.h"

#include <algorithm>
#include <cmath>

namespace velmot {

void ResultsObserver::RunStarted(const RunState& s, Panel& panel) {
    const RunHead head = TakeRunHead(s, panel);
    results_ = RunResults{};
    results_.twoCoordinates = head.twoCoordinates;
    results_.E0 = head.E0;
    samples_ = 0;
    haveMaximum_ = false;
}

void ResultsObserver::DisplayStepShown(const RunState& s, const Panel&) {
    RunResults& r = results_;
    r.last = TakeRow(s, r.twoCoordinates);
    r.shown = true;
    const double x = r.last[kRowXe];
    r.maxAbsX = std::max(r.maxAbsX, std::fabs(x));
    if (r.twoCoordinates) {
        r.minR = std::min(r.minR, r.last[kRowR]);
        r.maxR = std::max(r.maxR, r.last[kRowR]);
    }
    if (r.E0 != 0) {
        const double ratio = std::fabs(r.last[kRowDE] / r.E0);
        if (std::isfinite(ratio)) r.maxAbsDE = std::max(r.maxAbsDE.value_or(0), ratio);
    }
    Follow(x);
}

// A local maximum is a sample above the one before it and not below the one after it, so a
// flat top counts once, at its first sample. Between two neighbouring maxima the samples fall
// and rise again, so the period's range is from the larger of its two ends to its least sample.
void ResultsObserver::Follow(double x) {
    if (samples_ >= 2 && previous_ > beforePrevious_ && previous_ >= x) {
        if (haveMaximum_)
            results_.amplitude = std::max(lastMaximum_, previous_) / 2 - minimumSince_ / 2;
        haveMaximum_ = true;
        lastMaximum_ = previous_;
        minimumSince_ = previous_;
    }
    minimumSince_ = std::min(minimumSince_, x);
    beforePrevious_ = previous_;
    previous_ = x;
    ++samples_;
}

}  // namespace velmot
