#include "control/step_timer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace velmot {
namespace {

constexpr long long kMs = 1'000'000;
constexpr long long kMaxLag = StepTimer::kMaxLagMs * kMs;

// How many ticks the timer delivers when it wakes at `now` and keeps waking (one pass of the
// event loop each) without the clock moving on.
int TicksAt(TickSchedule& schedule, long long now, long long period) {
    int ticks = 0;
    while (schedule.Take(now, period, kMaxLag)) ++ticks;
    return ticks;
}

// The schedule after a stall: every tick that falls due later keeps its slot, ticks up to the
// lag allowance behind are made up, older ones are dropped.
TEST(TickSchedule, AStallKeepsTheLaterSlotsAndDropsOnlyTheOldTicks) {
    const struct Case {
        const char* name;
        long long period, stall;  // the stall ends at the due time of the third tick plus this
        int madeUp;               // ticks delivered at the end of the stall
    } cases[] = {
        {"slow pace, 35 ms late", 501 * kMs, 35 * kMs, 1},
        {"slow pace, 20 ms late", 501 * kMs, 20 * kMs, 1},
        {"slow pace, 1.5 intervals late", 501 * kMs, 751 * kMs, 1},
        {"fastest pace, 10 ms late", 1 * kMs, 10 * kMs, 11},
        {"fastest pace, 60 ms late, as another window's charts take", 1 * kMs, 60 * kMs, 61},
        {"fastest pace, 400 ms late: no burst", 1 * kMs, 400 * kMs, 101},
        {"fastest pace, 0.5 ms late", 1 * kMs, kMs / 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickSchedule schedule;
        schedule.Restart(0, c.period);
        EXPECT_EQ(TicksAt(schedule, c.period - 1, c.period), 0);
        EXPECT_EQ(TicksAt(schedule, c.period, c.period), 1);
        EXPECT_EQ(TicksAt(schedule, 2 * c.period, c.period), 1);
        const long long end = 3 * c.period + c.stall;
        EXPECT_EQ(TicksAt(schedule, end, c.period), c.madeUp);
        // From here on every slot gets its tick, at its own time.
        const long long next = (end / c.period + 1) * c.period;
        for (long long slot = next; slot < next + 5 * c.period; slot += c.period) {
            EXPECT_EQ(TicksAt(schedule, slot - 1, c.period), 0) << slot / kMs;
            EXPECT_EQ(TicksAt(schedule, slot, c.period), 1) << slot / kMs;
        }
    }
}

// Each stalls the program from `lead` ms from now, 5 ms before a tick falls due, until 35 ms
// after it.
void StallTheEventLoop(long lead) {
    QTimer::singleShot(static_cast<int>(lead), Qt::PreciseTimer, [] { QThread::msleep(40); });
}
void StopTheProcess(long lead) {
    // A child stops this process and lets it go on again, as SIGSTOP and SIGCONT from a shell
    // do; it only sleeps and signals, which is safe after a fork.
    const pid_t parent = ::getpid();
    if (::fork() != 0) return;
    const timespec before{lead / 1000, (lead % 1000) * 1'000'000L}, stopped{0, 40'000'000L};
    ::nanosleep(&before, nullptr);
    ::kill(parent, SIGSTOP);
    ::nanosleep(&stopped, nullptr);
    ::kill(parent, SIGCONT);
    ::_exit(0);
}

// The ticks of the real timer at the slowest pace but one, with a stall placed across the
// third tick; empty when the machine was too busy to place it there.
std::vector<qint64> TicksAcrossAStall(void (*stall)(long)) {
    StepTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(501);
    QElapsedTimer clock;
    std::vector<qint64> ticks;
    QObject::connect(&timer, &StepTimer::tick, [&] {
        ticks.push_back(clock.elapsed());
        // The third tick falls due 3 * 501 ms after the start, however late this one came.
        if (ticks.size() == 2) stall(std::max<long>(0, 3 * 501 - 5 - clock.elapsed()));
        if (ticks.size() == 5) QCoreApplication::quit();
    });
    clock.start();
    timer.start();
    QTimer::singleShot(10'000, Qt::PreciseTimer, [] { QCoreApplication::exit(1); });
    const int status = QCoreApplication::exec();
    ::waitpid(-1, nullptr, WNOHANG);
    EXPECT_EQ(status, 0);
    // The stall landed when it began before the third tick was delivered and delayed it.
    if (ticks.size() != 5 || ticks[1] > 3 * 501 - 10 || ticks[2] < 3 * 501 + 20) ticks.clear();
    return ticks;
}

// A short stall across a due tick leaves no gap between two ticks much longer than the
// interval. Without the fix the tick after the stall lost its slot: a gap of 1.93 intervals.
// A busy machine can deliver a tick late enough to miss the stall's place; then the run is
// tried again.
TEST(StepTimer, AShortStallAtASlowPaceLosesNoTick) {
    const struct {
        const char* name;
        void (*stall)(long);
    } stalls[] = {{"event loop busy", StallTheEventLoop}, {"process stopped", StopTheProcess}};
    for (const auto& stall : stalls) {
        SCOPED_TRACE(stall.name);
        std::vector<qint64> ticks;
        for (int attempt = 0; attempt < 5 && ticks.empty(); ++attempt)
            ticks = TicksAcrossAStall(stall.stall);
        if (ticks.empty()) GTEST_SKIP() << "the machine was too busy to place the stall";
        qint64 longest = 0;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            longest = std::max(longest, ticks[i] - ticks[i - 1]);
        EXPECT_LE(longest, 501 * 16 / 10);
        // The ticks keep to the schedule begun at the start: the fifth is not a slot late.
        EXPECT_LE(ticks[4], 5 * 501 + 250);
    }
}

// At the fastest pace, after the event loop was held for 40 ms (another window laid out and
// painted), the ticks that fell due come several to a pass of the event loop, so that the run
// catches up within a few passes, and never more than a few, so that input and painting still
// come between them.
TEST(StepTimer, AfterAStallTheDueTicksComeAFewToAPass) {
    StepTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    int ticks = 0;
    QObject::connect(&timer, &StepTimer::tick, [&] { ++ticks; });
    timer.start();
    QThread::msleep(40);  // 40 ticks fall due, none delivered
    std::vector<int> perPass;
    for (int pass = 0; pass < 20; ++pass) {
        const int before = ticks;
        QCoreApplication::processEvents();
        perPass.push_back(ticks - before);
    }
    timer.stop();
    // One pass may hold both the timer's own event and its catching up.
    EXPECT_GE(perPass[0], StepTimer::kTicksPerPass);
    for (const int n : perPass) EXPECT_LE(n, 2 * StepTimer::kTicksPerPass);
    EXPECT_GE(ticks, 40);
}

}  // namespace
}  // namespace velmot
