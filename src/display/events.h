#pragma once
// Measurements of the motion by its events: the instants at which the point crosses the axis,
// at which X (one coordinate) or R (two coordinates) reaches a maximum or a minimum, and at
// which the model time reaches given instants, each located between two successive states of
// the run by the cubic through their positions and velocities (Hermite's interpolation of
// the step's own solution: of fourth order in the spacing, the order of RK4's own step). From
// them the period and the amplitude of the motion, and how they drift. Plain arithmetic; it
// changes nothing of the run it follows.
#include <cstdint>
#include <optional>
#include <vector>

namespace velmot {

// One state of the run: in two coordinates the electron relative to the proton.
struct MotionSample {
    double t = 0;
    double x = 0, vx = 0;
    double y = 0, vy = 0;
};

// The state at an instant within a step, interpolated.
struct MotionPoint {
    double t, x, vx;
};

class MotionEvents {
  public:
    // strobe: the instants k·strobe (k = 1, 2, …) at which the state is taken, for a section of
    // a driven motion once each period of its drive; none when 0.
    explicit MotionEvents(bool twoCoordinates, double strobe = 0);

    void Add(const MotionSample& p);

    // The crossings of the axis, each in the same sense: in one coordinate x rising through 0,
    // in two the electron crossing the x axis upwards to the right of the proton (once a
    // revolution).
    std::int64_t crossings() const { return crossings_; }
    // The mean time between crossings, from the first to the last; empty before two.
    std::optional<double> Period() const;
    // The last period less the first; empty before three crossings.
    std::optional<double> PeriodDrift() const;
    // One coordinate: half the range of x over the last full swing, from the larger of the last
    // two maxima to the least value between them, all interpolated; empty before two maxima.
    // In two coordinates half the range of R between its last maximum and minimum.
    std::optional<double> Amplitude() const { return amplitude_; }
    // The last amplitude less the first.
    std::optional<double> AmplitudeDrift() const;
    // The state at each strobe instant passed so far (one coordinate).
    const std::vector<MotionPoint>& section() const { return section_; }

  private:
    void Crossing(const MotionSample& a, const MotionSample& b);
    void Extremes(const MotionSample& a, const MotionSample& b);
    void Strobe(const MotionSample& a, const MotionSample& b);
    void Amplitude(double amplitude);

    bool two_;
    double strobe_;
    bool have_ = false;
    MotionSample last_{};
    std::int64_t crossings_ = 0;
    double firstCrossing_ = 0, lastCrossing_ = 0, firstPeriod_ = 0, lastPeriod_ = 0;
    // The extremes of the swing: the last maximum, the least value since it, the last minimum.
    bool haveMaximum_ = false, haveMinimum_ = false;
    double lastMaximum_ = 0, leastSince_ = 0, lastMinimum_ = 0;
    std::optional<double> amplitude_, firstAmplitude_;
    std::vector<MotionPoint> section_;
    std::int64_t strobeCount_ = 0;
};

}  // namespace velmot
