#pragma once
// What the scene of the motion shows, taken from the run record as the plots take it: the
// trail of the body (and of the proton), the state of the last display step, the work the
// external force has done, and the ranges of the plane and of the energy bars. Plain data, so
// that a test judges what the scene shows without a screen.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "control/run_record.h"

namespace velmot {

// How much of the trail the scene keeps.
enum class TrailLength { None, LastSeconds, WholeRun };

struct TrailPoint {
    double t, x, y;
};

// The bounds of what was seen in the plane.
struct PlaneBounds {
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0;
    bool valid = false;
    void Take(double x, double y);
};

// The trail of one body: a point is kept when the body has moved 1/400 of the run's extent
// since the last one kept (about two pixels of the plane, where a circle's chords are still
// round to the eye), so that a long run keeps a few thousand points whatever its step. The whole
// run's trail is halved (every other point) when it outgrows kMaxPoints.
class Trail {
  public:
    static constexpr std::size_t kMaxPoints = 16384;

    void Clear();
    // Adds the body's position at time t; `extent` is the size of the run's plane so far.
    void Take(double t, double x, double y, double extent);
    // Drops the points older than `since`.
    void DropBefore(double since);
    const std::deque<TrailPoint>& points() const { return points_; }

  private:
    std::deque<TrailPoint> points_;
    double spacing_ = 0;  // fraction of the extent between kept points
};

class SceneData {
  public:
    void SetTrail(TrailLength length, double seconds);
    TrailLength trailLength() const { return length_; }
    double trailSeconds() const { return seconds_; }

    // Takes the record's rows since the last call; all of them again after a Start or when the
    // oldest rows have gone. Returns whether anything changed.
    bool Follow(const RunRecord& record);

    bool hasRow() const { return rows_ > 0; }
    // The record's count of Starts for the run the data are of.
    std::uint64_t run() const { return runs_; }
    bool twoCoordinates() const { return head_.twoCoordinates; }
    const RunHead& head() const { return head_; }
    const RunRow& last() const { return last_; }
    std::size_t rows() const { return rows_; }
    // The rows the record had dropped before the scene saw them: the work misses their part.
    bool workIncomplete() const { return workIncomplete_; }

    const Trail& electron() const { return electron_; }
    const Trail& proton() const { return proton_; }
    // Everything the run showed in the plane (the proton at the origin included).
    const PlaneBounds& bounds() const { return bounds_; }

    // The energies of the last row, in joules: Ek and Ep measured as the plots measure them,
    // E = E0 + dE, and the work of Fw since Start (the trapezoid rule over the display steps),
    // so that E and E0 + work can be compared.
    double Ek() const { return head_.Ek0 + last_[kRowDEk]; }
    double Ep() const { return head_.Ep0 + last_[kRowDEp]; }
    double E() const { return head_.E0 + last_[kRowDE]; }
    double work() const { return work_; }
    // An external force has acted in this run.
    bool driven() const { return driven_; }
    // The largest speed and force (|v|, |Fw|, |Fk|, |Fw + Fk|) of the run so far: the arrows'
    // scales follow them.
    double maxSpeed() const { return maxSpeed_; }
    double maxForce() const { return maxForce_; }

  private:
    void Begin(const RunRecord& record);
    void Take(const RunRow& row);

    TrailLength length_ = TrailLength::WholeRun;
    double seconds_ = 0;
    std::uint64_t runs_ = 0;
    std::size_t next_ = 0;  // the record's row (counted from its first ever) to take next
    std::size_t rows_ = 0;
    RunHead head_;
    RunRow last_{};
    Trail electron_, proton_;
    PlaneBounds bounds_;
    double work_ = 0;
    bool driven_ = false, workIncomplete_ = false;
    double maxSpeed_ = 0, maxForce_ = 0;
};

// A step of 1, 2 or 5 times a power of ten, the smallest not below `value` (> 0).
double NiceStep(double value);

// An axis that shows a range with room, moves out at once when a value passes its edge (no
// number is ever hidden) and back in only after the values have kept within a quarter of it
// for `kShrinkMs`, so that its labels stay long enough to read.
class SlowAxis {
  public:
    static constexpr std::int64_t kShrinkMs = 3000;
    void Reset() { valid_ = false; }
    // The values now span [lo, hi] (0 always included); `nowMs` a clock in milliseconds.
    void Follow(double lo, double hi, std::int64_t nowMs);
    double lo() const { return lo_; }
    double hi() const { return hi_; }
    double step() const { return step_; }

  private:
    void Fit(double lo, double hi);
    bool valid_ = false;
    double lo_ = 0, hi_ = 1, step_ = 0.5;
    std::int64_t insideSince_ = 0;
};

// The model's pace: model seconds per wall second, measured over at least a wall second.
class Pace {
  public:
    void Reset();
    // The model time now at `wallMs`; returns whether a new pace has been measured.
    bool Follow(double modelT, std::int64_t wallMs);
    bool known() const { return known_; }
    double perSecond() const { return perSecond_; }

  private:
    bool started_ = false, known_ = false;
    double t_ = 0;
    std::int64_t wall_ = 0;
    double perSecond_ = 0;
};

}  // namespace velmot
