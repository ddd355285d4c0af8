#pragma once
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QProperty>
#include <QTimer>

namespace velmot {

// When the ticks of a periodic timer fall due: the slots start + k * period, in nanoseconds of
// a steady clock. A tick that falls due while the program is late is still delivered, later;
// only ticks that lie more than the lag allowance behind are dropped, so a long stall never
// turns into a burst.
class TickSchedule {
  public:
    // The first slot lies one period after now.
    void Restart(long long now, long long period);
    // Whether a tick is due at now; if so it is taken and the schedule moves to the next slot.
    bool Take(long long now, long long period, long long maxLag);
    bool Due(long long now) const { return now >= next_; }

  private:
    long long next_ = 0;  // the slot of the next tick
};

// Timer1: a periodic timer whose ticks keep to the schedule start + k * interval.
//
// Qt rounds every wait for a timer up to a whole millisecond and begins it after the last tick
// was handled, so a plain 1 ms timer ticks every millisecond plus the machine's wake-up latency
// (0.1 to 0.3 ms on a busy machine): 10 to 25 % slow. Here the clock decides. Ticks that fell
// due while the program was late are delivered in the following passes of the event loop, at
// most kTicksPerPass a pass (a few tenths of a millisecond of steps), so input and painting
// still come between them while a run catches up within a few passes, and over time no more
// ticks are delivered than the interval allows. Ticks more than kMaxLagMs behind are dropped, so a
// stall (a modal box, a dragged window) never turns into a burst of steps; the allowance is long
// enough for what another window of the program holds the event loop for (the comparison's
// charts laid out and painted afresh, 30 to 60 ms), so that those ticks are made up and a run
// at the fastest pace keeps its 1000 steps a second. The enabled flag and the interval are the
// QTimer's own.
class StepTimer : public QTimer {
    Q_OBJECT
  public:
    static constexpr int kMaxLagMs = 100;
    static constexpr int kTicksPerPass = 8;

    explicit StepTimer(QObject* parent = nullptr);

  signals:
    void tick();

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    void Deliver();

    QElapsedTimer clock_;
    TickSchedule schedule_;
    QBasicTimer catchUp_;  // runs while ticks are overdue
    QPropertyNotifier activeChanged_, intervalChanged_;
};

}  // namespace velmot
