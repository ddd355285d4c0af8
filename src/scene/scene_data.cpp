/*
 * Turns the rows of a run record into the running state a scene draws from. SceneData::Follow
 * starts over through Begin when the record's run count changes, skips rows already dropped, and
 * hands the others in order to Take, which updates work, bounds, maxima and trails together.
 * SlowAxis and Pace share none of that state: their callers feed them values with a clock in
 * milliseconds, and each remembers when its present wait or measurement began.
 */
#include "scene/scene_data.h"

#include <algorithm>
#include <cmath>


namespace velmot {

void PlaneBounds::Take(double x, double y) {
    if (!valid) {
        xlo = xhi = x;
        ylo = yhi = y;
        valid = true;
        return;
    }
    xlo = std::min(xlo, x);
    xhi = std::max(xhi, x);
    ylo = std::min(ylo, y);
    yhi = std::max(yhi, y);
}

void Trail::Clear() {
    points_.clear();
    spacing_ = 1.0 / 400;
}

void Trail::Take(double t, double x, double y, double extent) {
    if (!points_.empty()) {
        const TrailPoint& p = points_.back();
        // The distance is |dx| + |dy|, so a diagonal move counts for more than its length. With
        // spacing 1/400 and extent 8, moves up to 0.02 are skipped; with extent 0, only a body
        // that has not moved is.
        if (std::fabs(x - p.x) + std::fabs(y - p.y) <= spacing_ * extent) return;
    }
    points_.push_back({t, x, y});
    if (points_.size() <= kMaxPoints) return;
    // Every other point goes, the newest stays: the trail keeps its shape at half the detail.
    std::deque<TrailPoint> half;
    // The start index is chosen so that the last index is taken: 16385 points keep 0, 2, ...
    // 16384, which makes 8193.
    for (std::size_t i = points_.size() % 2 == 0 ? 1 : 0; i < points_.size(); i += 2)
        half.push_back(points_[i]);
    points_.swap(half);
    // Without this, new points would lie twice as dense as the thinned ones.
    spacing_ *= 2;
}

void Trail::DropBefore(double since) {
    while (!points_.empty() && points_.front().t < since) points_.pop_front();
}

void SceneData::SetTrail(TrailLength length, double seconds) {
    length_ = length;
    seconds_ = seconds;
    if (length_ == TrailLength::None) {
        electron_.Clear();
        proton_.Clear();
    } else if (length_ == TrailLength::LastSeconds && hasRow()) {
        electron_.DropBefore(last_[kRowT] - seconds_);
        proton_.DropBefore(last_[kRowT] - seconds_);
    }
}

void SceneData::Begin(const RunRecord& record) {
    runs_ = record.runs();
    head_ = record.head();
    next_ = 0;
    rows_ = 0;
    last_ = {};
    electron_.Clear();
    proton_.Clear();
    bounds_ = {};
    work_ = 0;
    driven_ = workIncomplete_ = false;
    maxSpeed_ = maxForce_ = 0;
}

bool SceneData::Follow(const RunRecord& record) {
    if (!record.started()) return false;
    const bool begun = record.runs() != runs_;
    if (begun) Begin(record);
    if (next_ < record.dropped()) {
        // Rows went before the scene took them: the trail and the work go on from the oldest
        // one left.
        workIncomplete_ = workIncomplete_ || rows_ > 0 || record.dropped() > 0;
        next_ = record.dropped();
    }
    const std::size_t end = record.dropped() + record.size();
    // A new run without rows still counts as a change, because Begin has emptied the data.
    if (next_ >= end) return begun;
    for (; next_ < end; ++next_) Take(record.row(next_ - record.dropped()));
    return true;
}

void SceneData::Take(const RunRow& row) {
    const bool two = head_.twoCoordinates;
    const double t = row[kRowT];
    if (rows_ > 0) {
        // The power of Fw on the body, Fw·VXe, by the trapezoid rule between display steps.
        const double before = last_[kRowFw] * last_[kRowVXe], now = row[kRowFw] * row[kRowVXe];
        // Needs the previous row, so it runs before last_ is replaced: 2 W, then 4 W half a second
        // later, adds 1.5 J.
        work_ += 0.5 * (before + now) * (t - last_[kRowT]);
    }
    if (row[kRowFw] != 0) driven_ = true;
    last_ = row;
    ++rows_;

    // One coordinate: the spring's anchor at the origin belongs to the picture; two: the
    // proton wherever it is.
    bounds_.Take(row[kRowXe], two ? row[kRowYe] : 0);
    bounds_.Take(two ? row[kRowXp] : 0, two ? row[kRowYp] : 0);
    const double extent = std::max(bounds_.xhi - bounds_.xlo, bounds_.yhi - bounds_.ylo);

    const double speed = two ? std::hypot(row[kRowVXe], row[kRowVYe]) : std::fabs(row[kRowVXe]);
    const double fk = two ? std::hypot(row[kRowFkX], row[kRowFkY]) : std::fabs(row[kRowFkX]);
    const double sum = two ? std::hypot(row[kRowFw] + row[kRowFkX], row[kRowFkY])
                           : std::fabs(row[kRowFw] + row[kRowFkX]);
    maxSpeed_ = std::max(maxSpeed_, speed);
    maxForce_ = std::max({maxForce_, std::fabs(row[kRowFw]), fk, sum});

    // Leaves only after the work, bounds and maxima are updated, since they are needed without a
    // trail too.
    if (length_ == TrailLength::None) return;
    electron_.Take(t, row[kRowXe], two ? row[kRowYe] : 0, extent);
    if (two) proton_.Take(t, row[kRowXp], row[kRowYp], extent);
    if (length_ == TrailLength::LastSeconds) {
        electron_.DropBefore(t - seconds_);
        proton_.DropBefore(t - seconds_);
    }
}

double NiceStep(double value) {
    if (!(value > 0)) return 1;
    double step = std::pow(10.0, std::floor(std::log10(value)));
    // For 0.3 the power is 0.1, and 0.5 is the first step that reaches it. The tolerance keeps a
    // rounding error from pushing an exact step up to the next.
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (step * f >= value * (1 - 1e-12)) return step * f;
    return step * 10;
}

void SlowAxis::Fit(double lo, double hi) {
    double span = hi - lo;
    if (!(span > 0)) span = std::max(std::fabs(hi), std::fabs(lo)) > 0 ? std::fabs(hi - 0) : 1;
    if (!(span > 0)) span = 1;
    // Values of -3 to 7 give NiceStep(2.4) = 5 and an axis from -5 to 10.
    step_ = NiceStep(span * 1.2 / 5);
    lo_ = lo < 0 ? std::floor(lo * 1.1 / step_) * step_ : 0;
    hi_ = hi > 0 ? std::ceil(hi * 1.1 / step_) * step_ : 0;
    if (!(hi_ > lo_)) hi_ = lo_ + step_;
    valid_ = true;
    // Negative means that no wait to shrink is running.
    insideSince_ = -1;
}

void SlowAxis::Follow(double lo, double hi, std::int64_t nowMs) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (!valid_ || lo < lo_ || hi > hi_) {
        Fit(lo, hi);
        return;
    }
    // On an axis from -5 to 10, a range of 3.75 or more cancels the wait, so shrinking needs an
    // unbroken spell of small values.
    if (hi - lo >= 0.25 * (hi_ - lo_)) {
        insideSince_ = -1;
        return;
    }
    if (insideSince_ < 0) {
        insideSince_ = nowMs;
    } else if (nowMs - insideSince_ >= kShrinkMs) {
        Fit(lo, hi);
    }
}

void Pace::Reset() {
    started_ = known_ = false;
}

bool Pace::Follow(double modelT, std::int64_t wallMs) {
    // Model time running backwards means another run, so the measurement starts again and the old
    // pace is no longer known.
    if (!started_ || modelT < t_) {
        started_ = true;
        known_ = false;
        t_ = modelT;
        wall_ = wallMs;
        return false;
    }
    if (wallMs - wall_ < 1000) return false;
    perSecond_ = (modelT - t_) / (static_cast<double>(wallMs - wall_) / 1000);
    known_ = true;
    t_ = modelT;
    wall_ = wallMs;
    return true;
}

}  // namespace velmot
