#include "display/events.h"

#include <algorithm>
#include <cmath>

namespace velmot {
namespace {

// The cubic through the values p0, p1 and slopes v0, v1 at the ends of a step of length d, at
// the fraction s of the step, and its slope there.
double Cubic(double p0, double v0, double p1, double v1, double d, double s) {
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * d * v0 + (3 * s2 - 2 * s3) * p1 +
           (s3 - s2) * d * v1;
}
double Slope(double p0, double v0, double p1, double v1, double d, double s) {
    const double s2 = s * s;
    return ((6 * s2 - 6 * s) * p0 + (3 * s2 - 4 * s + 1) * d * v0 + (6 * s - 6 * s2) * p1 +
            (3 * s2 - 2 * s) * d * v1) /
           d;
}

// Where f, below 0 at s = 0 and not below at s = 1, reaches 0: by halving the interval until it
// no longer shrinks, so to the double's resolution whatever f's shape.
template <typename F>
double Root(F f) {
    double lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        if (mid <= lo || mid >= hi) break;
        (f(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

struct Interpolated {
    const MotionSample& a;
    const MotionSample& b;
    double d = b.t - a.t;
    double x(double s) const { return Cubic(a.x, a.vx, b.x, b.vx, d, s); }
    double y(double s) const { return Cubic(a.y, a.vy, b.y, b.vy, d, s); }
    double vx(double s) const { return Slope(a.x, a.vx, b.x, b.vx, d, s); }
    double vy(double s) const { return Slope(a.y, a.vy, b.y, b.vy, d, s); }
    double r(double s) const { return std::hypot(x(s), y(s)); }
    // The rate at which R grows, times R.
    double radial(double s) const { return x(s) * vx(s) + y(s) * vy(s); }
};

}  // namespace

MotionEvents::MotionEvents(bool twoCoordinates, double strobe)
    : two_(twoCoordinates), strobe_(strobe > 0 && std::isfinite(strobe) ? strobe : 0) {}

void MotionEvents::Add(const MotionSample& p) {
    if (have_ && p.t > last_.t) {
        Crossing(last_, p);
        Extremes(last_, p);
        if (strobe_ > 0 && !two_) Strobe(last_, p);
    }
    last_ = p;
    have_ = true;
}

void MotionEvents::Crossing(const MotionSample& a, const MotionSample& b) {
    const Interpolated c{a, b};
    double t;
    if (two_) {
        if (!(a.y < 0 && b.y >= 0)) return;
        const double s = Root([&](double u) { return c.y(u); });
        if (!(c.x(s) > 0)) return;
        t = a.t + s * c.d;
    } else {
        if (!(a.x < 0 && b.x >= 0)) return;
        t = a.t + Root([&](double u) { return c.x(u); }) * c.d;
    }
    if (crossings_ >= 1) {
        lastPeriod_ = t - lastCrossing_;
        if (crossings_ == 1) firstPeriod_ = lastPeriod_;
    } else {
        firstCrossing_ = t;
    }
    lastCrossing_ = t;
    ++crossings_;
}

void MotionEvents::Extremes(const MotionSample& a, const MotionSample& b) {
    const Interpolated c{a, b};
    // The rate of X, or of R, at both ends, and where it passes 0.
    const double ra = two_ ? a.x * a.vx + a.y * a.vy : a.vx;
    const double rb = two_ ? b.x * b.vx + b.y * b.vy : b.vx;
    auto rate = [&](double s) { return two_ ? c.radial(s) : c.vx(s); };
    auto value = [&](double s) { return two_ ? c.r(s) : c.x(s); };
    if (ra > 0 && rb <= 0) {
        const double top = value(Root([&](double s) { return -rate(s); }));
        if (two_) {
            if (haveMinimum_) Amplitude(top / 2 - lastMinimum_ / 2);
        } else if (haveMaximum_) {
            Amplitude(std::max(lastMaximum_, top) / 2 - leastSince_ / 2);
        }
        haveMaximum_ = true;
        lastMaximum_ = top;
        leastSince_ = top;
    } else if (ra < 0 && rb >= 0) {
        const double bottom = value(Root(rate));
        haveMinimum_ = true;
        lastMinimum_ = bottom;
        leastSince_ = std::min(leastSince_, bottom);
    }
}

void MotionEvents::Strobe(const MotionSample& a, const MotionSample& b) {
    const Interpolated c{a, b};
    for (;;) {
        const double t = static_cast<double>(strobeCount_ + 1) * strobe_;
        if (!(t <= b.t)) return;
        ++strobeCount_;
        if (!(t > a.t)) continue;  // an instant before the run's first state
        const double s = (t - a.t) / c.d;
        section_.push_back({t, c.x(s), c.vx(s)});
    }
}

void MotionEvents::Amplitude(double amplitude) {
    amplitude_ = amplitude;
    if (!firstAmplitude_) firstAmplitude_ = amplitude;
}

std::optional<double> MotionEvents::Period() const {
    if (crossings_ < 2) return std::nullopt;
    return (lastCrossing_ - firstCrossing_) / static_cast<double>(crossings_ - 1);
}

std::optional<double> MotionEvents::PeriodDrift() const {
    if (crossings_ < 3) return std::nullopt;
    return lastPeriod_ - firstPeriod_;
}

std::optional<double> MotionEvents::AmplitudeDrift() const {
    if (!amplitude_ || !firstAmplitude_) return std::nullopt;
    return *amplitude_ - *firstAmplitude_;
}

}  // namespace velmot
