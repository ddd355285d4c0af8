#include "control/step_timer.h"

#include <QTimerEvent>
#include <algorithm>

namespace velmot {
namespace {

constexpr long long kNsPerMs = 1'000'000;

}  // namespace

void TickSchedule::Restart(long long now, long long period) {
    next_ = now + period;
}

bool TickSchedule::Take(long long now, long long period, long long maxLag) {
    if (now < next_) return false;
    const long long lag = now - next_;
    if (lag > maxLag) {
        // Drop the slots that lie more than maxLag behind, but never the last one that has
        // fallen due: this tick stands for it, and the slot after it, still to come, keeps its
        // own tick.
        const long long beyond = (lag - maxLag + period - 1) / period;
        next_ += std::min(beyond, lag / period) * period;
    }
    next_ += period;
    return true;
}

StepTimer::StepTimer(QObject* parent) : QTimer(parent) {
    clock_.start();
    // A start, and a change of interval (which restarts a running timer), begin the schedule
    // anew; a stop ends any catching up.
    activeChanged_ = bindableActive().addNotifier([this] {
        if (isActive()) schedule_.Restart(clock_.nsecsElapsed(), interval() * kNsPerMs);
        catchUp_.stop();
    });
    intervalChanged_ = bindableInterval().addNotifier([this] {
        if (!isActive()) return;
        schedule_.Restart(clock_.nsecsElapsed(), interval() * kNsPerMs);
        catchUp_.stop();
    });
}

void StepTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != catchUp_.timerId()) QTimer::timerEvent(event);
    Deliver();
}

void StepTimer::Deliver() {
    const long long period = std::max(interval(), 1) * kNsPerMs;
    int delivered = 0;
    while (delivered < kTicksPerPass && isActive() &&
           schedule_.Take(clock_.nsecsElapsed(), period, kMaxLagMs * kNsPerMs)) {
        emit tick();
        ++delivered;
    }
    if (delivered == 0) {
        catchUp_.stop();
        return;
    }
    // The tick may have stopped the timer, restarted it or run a modal box.
    if (isActive() && schedule_.Due(clock_.nsecsElapsed())) {
        if (!catchUp_.isActive()) catchUp_.start(0, Qt::PreciseTimer, this);
    } else {
        catchUp_.stop();
    }
}

}  // namespace velmot
