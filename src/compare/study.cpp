#include "compare/study.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <new>

#include "compare/equations.h"
#include "compare/study_messages.h"
#include "control/experiment.h"
#include "control/setup_apply.h"
#include "core/failure.h"
#include "core/integrator.h"
#include "core/mapped_array.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/work_pool.h"
#include "runlog/run_log.h"

namespace velmot {
namespace {

// The reference takes 2^4 steps for each step of the finest run.
constexpr int kReferenceHalvings = 4;
// An adaptive run that takes this many times the steps of the finest fixed run has lost its way.
constexpr std::int64_t kDopriStepFactor = 64;

using Clock = std::chrono::steady_clock;

// The motion the runs are measured against, at one instant: the state vector, the
// accelerations (Dif[5..8]) and the energy.
struct Sample {
    double Y[9];
    double A[4];
    double energy;
    double angular;  // the angular momentum about the proton, in two coordinates
};

std::string Where(const char* message, std::int64_t step, double t) {
    return FillMessage(kStudyWhere,
                       {message, std::to_string(step), FormatReal(Real(t), NumberLocale{}).str()});
}

// The reference run's samples, one per step of the finest run, filled by the reference thread
// while the runs that need them follow behind.
class Reference {
  public:
    explicit Reference(std::int64_t count) : samples_(static_cast<std::size_t>(count)) {}

    void Put(std::int64_t index, const Sample& sample) {
        samples_[static_cast<std::size_t>(index)] = sample;
        ready_.store(index + 1, std::memory_order_release);
        if ((index & 1023) == 0) cv_.notify_all();
    }
    void Finish(std::string failure, double error) {
        {
            std::lock_guard lock(mutex_);
            failure_ = std::move(failure);
            error_ = error;
            finished_ = true;
        }
        cv_.notify_all();
    }
    // Waits until sample m is there. False when it never will be: the reference failed first,
    // or the study was cancelled.
    bool Wait(std::int64_t m, const std::atomic<bool>& cancelled, Clock::duration& waited) {
        if (m < ready_.load(std::memory_order_acquire)) return true;
        const Clock::time_point begin = Clock::now();
        std::unique_lock lock(mutex_);
        while (m >= ready_.load(std::memory_order_acquire) && !finished_ && !cancelled.load())
            cv_.wait_for(lock, std::chrono::milliseconds(20));
        waited += Clock::now() - begin;
        return m < ready_.load(std::memory_order_acquire);
    }
    const Sample& operator[](std::int64_t m) const { return samples_[static_cast<std::size_t>(m)]; }
    std::int64_t ready() const { return ready_.load(std::memory_order_acquire); }
    // After the threads have ended: why the reference ended early, and its estimated error.
    const std::string& failure() const { return failure_; }
    double error() const { return error_; }

  private:
    // Tens of megabytes in a long study, in a mapping of their own so that they go back to the
    // system when the study ends.
    MappedArray<Sample> samples_;
    std::atomic<std::int64_t> ready_{0};
    std::mutex mutex_;
    std::condition_variable cv_;
    bool finished_ = false;
    std::string failure_;
    double error_ = 0;
};

struct TaskProgress {
    std::atomic<std::int64_t> done{0};
    std::int64_t total = 1;
    double weight = 1;
};

// What every run of one study shares, read only.
struct Context {
    const WindowlessPanel* setup = nullptr;  // the set-up as Start met it
    RunState start;
    bool twoCoordinates = false;
    // The exact motion conserves energy: its energy is E0 at every instant.
    bool exactConserves = false;
    Real E0;
    std::optional<ExactMotion> exact;
    Reference* reference = nullptr;
    const std::atomic<bool>* cancelled = nullptr;
    std::int64_t N = 0;
    int K = 0;
    double h = 0;
    double hFinest = 0;  // h / 2^K, the spacing of the reference's samples
    double span = 0;
    int traceLength = 0;
    int repetitions = 1;
    bool wideReference = false;  // the reference's state in __float128
    bool compensated = false;    // the fixed-step runs sum their state with compensation
    // One timing at a time: runs timed side by side share the cores' caches, memory and clock
    // boost, and each would time the others as much as itself.
    std::mutex* timing = nullptr;
};

// Keeps at most about twice the trace length of a run's points: when full, neighbours are
// merged, each keeping the later position and the larger energy error.
class Thinner {
  public:
    explicit Thinner(int length) : length_(std::max(length, 2)) {}
    void Add(const TracePoint& p) {
        pending_.t = p.t;
        pending_.x = p.x;
        pending_.vx = p.vx;
        pending_.positionError = p.positionError;
        pending_.shadowError = std::max(pending_.shadowError, p.shadowError);
        pending_.energyError = std::max(pending_.energyError, p.energyError);
        if (++inBucket_ < bucket_) return;
        points_.push_back(pending_);
        pending_.energyError = 0;
        pending_.shadowError = 0;
        inBucket_ = 0;
        if (points_.size() < static_cast<std::size_t>(2 * length_)) return;
        std::vector<TracePoint> merged;
        merged.reserve(points_.size() / 2 + 1);
        for (std::size_t i = 0; i + 1 < points_.size(); i += 2) {
            TracePoint q = points_[i + 1];
            q.energyError = std::max(points_[i].energyError, q.energyError);
            q.shadowError = std::max(points_[i].shadowError, q.shadowError);
            merged.push_back(q);
        }
        points_ = std::move(merged);
        bucket_ *= 2;
    }
    std::vector<TracePoint> Finish() {
        if (inBucket_ > 0) points_.push_back(pending_);
        return std::move(points_);
    }

  private:
    int length_;
    std::int64_t bucket_ = 1, inBucket_ = 0;
    TracePoint pending_{0, 0, 0, 0};
    std::vector<TracePoint> points_;
};

// A least-squares line through points given one by one; its slope, empty with fewer than two
// points or all at one x.
class LineFit {
  public:
    void Add(double x, double y) {
        sx_ += x;
        sy_ += y;
        sxx_ += x * x;
        sxy_ += x * y;
        ++count_;
    }
    std::optional<double> Slope() const {
        if (count_ < 2) return std::nullopt;
        const double var = sxx_ - sx_ * sx_ / count_;
        if (!(var > 0)) return std::nullopt;
        return (sxy_ - sx_ * sy_ / count_) / var;
    }

  private:
    double sx_ = 0, sy_ = 0, sxx_ = 0, sxy_ = 0;
    int count_ = 0;
};

// The slope of log position error against log time over the trace's points from kGrowthFrom
// of the span on, where the error is known and not zero; empty with fewer than two.
std::optional<double> ErrorGrowth(const std::vector<TracePoint>& trace, double span) {
    LineFit fit;
    for (const TracePoint& p : trace) {
        if (!(p.t >= kGrowthFrom * span) || !(p.positionError > 0)) continue;
        fit.Add(std::log(p.t), std::log(p.positionError));
    }
    return fit.Slope();
}

// Measures one run after each of its steps against the exact or reference motion.
class Measure {
  public:
    // method and h: the run's, for the shadow energy a symplectic method keeps.
    Measure(const Context& c, const Panel& panel, Method method, double h)
        : c_(c),
          panel_(panel),
          scratch_(c.start),
          thinner_(c.traceLength),
          method_(method),
          h_(h),
          shadow0_(ShadowEnergy(method, h, c.start, panel)) {
        thinner_.Add({0, c.start.Y[3].value(), c.start.Y[7].value(), 0});
        size_ = std::max(std::fabs(c.start.Y[3].value()), std::fabs(c.start.Y[4].value()));
    }

    // The state after a step, at time t; m is the instant's index among the reference's
    // samples, or -1 between them. False when the study was cancelled meanwhile.
    bool At(const RunState& s, double t, std::int64_t m) {
        Sample truth{};
        bool have = false;
        if (!lost_) {
            have = Truth(t, m, truth);
            if (!have) {
                if (c_.cancelled->load()) return false;
                lost_ = true;
            }
        }
        Real energyError = 0;
        double positionError = 0;
        if (have) {
            const Real dx = s.Y[3] - truth.Y[3];
            Real error = Abs(dx);
            if (c_.twoCoordinates) {
                const Real dy = s.Y[4] - truth.Y[4];
                error = Sqrt(dx * dx + dy * dy);
            }
            if (error > maxError_) maxError_ = error;
            endError_ = error;
            positionError = error.value();
            if (c_.twoCoordinates) {
                const Real dL = Abs(AngularMomentum(s, panel_) - Real(truth.angular));
                if (dL > maxAngular_) maxAngular_ = dL;
            }
        }
        size_ = std::max({size_, std::fabs(s.Y[3].value()), std::fabs(s.Y[4].value())});
        // Against the energy of the true motion at the same instant, which is E0 wherever the
        // equations conserve energy. The two-coordinate equations do not quite: the ten-digit
        // Pi of the angle turns the force a little off the line to the proton, and the
        // reference shows what that alone does.
        if (c_.exactConserves || have) {
            const Real E = Energy(s, panel_);
            energyError = Abs(E - (c_.exactConserves ? c_.E0 : Real(truth.energy)));
            if (energyError > maxEnergy_) maxEnergy_ = energyError;
        }
        double shadowError = 0;
        if (shadow0_) {
            const std::optional<long double> shadow = ShadowEnergy(method_, h_, s, panel_);
            if (shadow) {
                const double drift = static_cast<double>(fabsl(*shadow - *shadow0_));
                shadowDrift_ = std::max(shadowDrift_, drift);
                if (*shadow0_ != 0) shadowError = drift / static_cast<double>(fabsl(*shadow0_));
            }
        }
        thinner_.Add(
            {t, s.Y[3].value(), s.Y[7].value(), energyError.value(), positionError, shadowError});
        return true;
    }

    // A run that ended early has no largest error over the span.
    void Finish(RunResult& r) {
        const bool whole = r.failure.empty();
        if (whole && !lost_) {
            r.error = maxError_.value();
            r.endError = endError_.value();
            // Divided by |L0| once every run has ended.
            if (c_.twoCoordinates) r.angularError = maxAngular_.value();
        }
        const double steps = static_cast<double>(std::max<std::int64_t>(r.steps, 1));
        const double floor =
            kRoundingFactor * std::numeric_limits<double>::epsilon() * size_ * std::sqrt(steps);
        r.atRounding = r.error && *r.error <= floor;
        r.endAtRounding = r.endError && *r.endError <= floor;
        // The energy error is divided by the energy scale once every run has ended.
        if (whole && (!lost_ || c_.exactConserves)) r.energyError = maxEnergy_.value();
        r.trace = thinner_.Finish();
        r.size = size_;
        // In units in the last place of the start's shadow energy as a double.
        if (whole && shadow0_ && *shadow0_ != 0) {
            const double start = std::fabs(static_cast<double>(*shadow0_));
            r.shadowEnergyUlps = shadowDrift_ / (std::nextafter(start, INFINITY) - start);
        }
        if (whole && !lost_) r.errorGrowth = ErrorGrowth(r.trace, c_.span);
    }

  private:
    bool Truth(double t, std::int64_t m, Sample& out) {
        if (c_.exact) {
            double x, v;
            c_.exact->At(t, x, v);
            if (!std::isfinite(x) || !std::isfinite(v)) return false;
            out = {};
            out.Y[3] = x;
            out.Y[7] = v;
            if (c_.exactConserves) return true;
            scratch_.Y[3] = x;
            scratch_.Y[7] = v;
            try {
                out.energy = Energy(scratch_, panel_).value();
            } catch (const Failure&) {
                return false;
            }
            return true;
        }
        Reference& ref = *c_.reference;
        if (m >= 0) {
            if (!ref.Wait(m, *c_.cancelled, waited_)) return false;
            out = ref[m];
            return true;
        }
        // Between two samples: the positions by quintic Hermite interpolation from the
        // positions, velocities and accelerations at both ends, the velocities as its
        // derivative; the errors are of sixth and fifth order in the samples' spacing, far
        // below the methods' own.
        const double u = t / c_.hFinest;
        std::int64_t i = static_cast<std::int64_t>(std::floor(u));
        const std::int64_t last = c_.N << c_.K;
        i = std::clamp<std::int64_t>(i, 0, last - 1);
        if (!ref.Wait(i + 1, *c_.cancelled, waited_)) return false;
        const Sample& a = ref[i];
        const Sample& b = ref[i + 1];
        const double q = std::clamp(u - static_cast<double>(i), 0.0, 1.0);
        const double q2 = q * q, q3 = q2 * q, q4 = q3 * q, q5 = q4 * q, d = c_.hFinest;
        const double h0 = 1 - 10 * q3 + 15 * q4 - 6 * q5, h1 = q - 6 * q3 + 8 * q4 - 3 * q5,
                     h2 = (q2 - 3 * q3 + 3 * q4 - q5) / 2, h3 = 10 * q3 - 15 * q4 + 6 * q5,
                     h4 = -4 * q3 + 7 * q4 - 3 * q5, h5 = (q3 - 2 * q4 + q5) / 2;
        const double g0 = -30 * q2 + 60 * q3 - 30 * q4, g1 = 1 - 18 * q2 + 32 * q3 - 15 * q4,
                     g2 = (2 * q - 9 * q2 + 12 * q3 - 5 * q4) / 2, g3 = -g0,
                     g4 = -12 * q2 + 28 * q3 - 15 * q4, g5 = (3 * q2 - 8 * q3 + 5 * q4) / 2;
        out = {};
        for (int k = 1; k <= 4; ++k) {
            const double xa = a.Y[k], va = a.Y[k + 4] * d, aa = a.A[k - 1] * d * d;
            const double xb = b.Y[k], vb = b.Y[k + 4] * d, ab = b.A[k - 1] * d * d;
            out.Y[k] = h0 * xa + h1 * va + h2 * aa + h3 * xb + h4 * vb + h5 * ab;
            out.Y[k + 4] = (g0 * xa + g1 * va + g2 * aa + g3 * xb + g4 * vb + g5 * ab) / d;
        }
        try {
            for (int k = 1; k <= 8; ++k) scratch_.Y[k] = out.Y[k];
            out.energy = Energy(scratch_, panel_).value();
            if (c_.twoCoordinates) out.angular = AngularMomentum(scratch_, panel_).value();
        } catch (const Failure&) {
            return false;
        }
        return true;
    }

    const Context& c_;
    const Panel& panel_;
    RunState scratch_;
    Thinner thinner_;
    Method method_;
    double h_;
    std::optional<long double> shadow0_;
    double shadowDrift_ = 0;
    bool lost_ = false;
    Real maxError_, maxEnergy_, endError_, maxAngular_;
    double size_ = 0;  // the largest coordinate of the point so far
    Clock::duration waited_{};
};

double Seconds(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// The wall time of a run that went through, into its row; progress counts the timings.
template <typename Time>
void TimeRun(const Context& c, RunResult& r, TaskProgress& progress, std::int64_t steps,
             Time time) {
    if (!r.failure.empty()) return;
    int done = 0;
    const std::lock_guard lock(*c.timing);
    const std::optional<WallTime> wall =
        MeasureWallTime(c.repetitions, [&](std::int64_t count, bool timing) {
            const double t = time(count);
            if (timing && steps > 0) progress.done.store(steps * (++done + 1));
            return t;
        });
    if (!wall) return;
    r.seconds = wall->median;
    r.spread = wall->spread;
    r.timingRuns = wall->runs;
    r.timeNoisy = wall->noisy;
}

// One timing of a method of fixed step: count times its steps from the start, without measuring.
template <Method M, bool Compensated>
double TimeFixedStep(const Context& c, const RunResult& r, std::int64_t count) {
    const WindowlessPanel panel = *c.setup;
    const StudyEquations equations(panel);
    const Clock::time_point begin = Clock::now();
    for (std::int64_t run = 0; run < count; ++run) {
        RunState s = c.start;
        s.h = std::ldexp(c.h, -r.level);
        StepWork work;
        work.reuseAcceleration = !equations.velocityDependent();
        try {
            for (std::int64_t n = 1; n <= r.steps; ++n) {
                if (!Step<M, Compensated>(s, equations, work)) break;
                s.T = s.T + s.h;
                if ((n & 1023) == 0 && c.cancelled->load()) return -1;
            }
        } catch (const Failure&) {
        }
        if (c.cancelled->load()) return -1;
    }
    return Seconds(begin);
}

// The runs of one method of fixed step, the method bound when the loop is compiled.
template <Method M, bool Compensated>
void RunFixedStepOf(const Context& c, RunResult& r, TaskProgress& progress) {
    const WindowlessPanel panel = *c.setup;
    const StudyEquations equations(panel);
    RunState s = c.start;
    s.h = std::ldexp(c.h, -r.level);
    const double h = s.h.value();
    const std::int64_t steps = c.N << r.level;
    const std::int64_t stride = std::int64_t{1} << (c.K - r.level);
    Measure measure(c, panel, r.method, h);
    StepWork work;
    work.reuseAcceleration = !equations.velocityDependent();
    std::int64_t n = 1;
    try {
        for (; n <= steps; ++n) {
            if (!Step<M, Compensated>(s, equations, work)) {
                r.failure = Where(kNotSettledMessage, n, static_cast<double>(n) * h);
                break;
            }
            // As the window's step cycle: the model time advances by h after the step.
            s.T = s.T + s.h;
            if (!measure.At(s, static_cast<double>(n) * h, n * stride) ||
                ((n & 1023) == 0 && c.cancelled->load())) {
                r.failure = kCancelledMessage;
                break;
            }
            if ((n & 1023) == 0) progress.done.store(n);
        }
    } catch (const Failure&) {
        r.failure = Where(kSolveMessage, n, static_cast<double>(n) * h);
    }
    r.steps = n - 1;
    r.evaluations = work.evaluations;
    r.meanStep = h;
    measure.Finish(r);
    TimeRun(c, r, progress, steps,
            [&](std::int64_t count) { return TimeFixedStep<M, Compensated>(c, r, count); });
    progress.done.store(progress.total);
}

// One timing of dopri5: count times its steps over the span from the start, without measuring.
double TimeDopri5(const Context& c, const RunResult& r, std::int64_t count) {
    const WindowlessPanel panel = *c.setup;
    const StudyEquations equations(panel);
    const Real end = c.span;
    const Clock::time_point begin = Clock::now();
    for (std::int64_t run = 0; run < count; ++run) {
        RunState s = c.start;
        Dopri5 d;
        d.tolerance = r.h;
        d.h = std::ldexp(c.h, -r.level);
        try {
            for (std::int64_t n = 1; n <= r.steps; ++n) {
                const Real limit = end - s.T;
                if (!(limit > 0) || Dopri5Step(s, equations, d, limit) != DopriStep::Taken) break;
                s.T = s.h == limit ? end : s.T + s.h;
                if ((n & 255) == 0 && c.cancelled->load()) return -1;
            }
        } catch (const Failure&) {
        }
        if (c.cancelled->load()) return -1;
    }
    return Seconds(begin);
}

void RunDopri5(const Context& c, RunResult& r, TaskProgress& progress) {
    const WindowlessPanel panel = *c.setup;
    const StudyEquations equations(panel);
    RunState s = c.start;
    Dopri5 d;
    d.tolerance = r.h;
    d.h = std::ldexp(c.h, -r.level);
    const Real end = c.span;
    const std::int64_t maxSteps = kDopriStepFactor * (c.N << c.K);
    Measure measure(c, panel, r.method, 0);
    std::int64_t n = 1;
    try {
        for (;; ++n) {
            const Real limit = end - s.T;
            if (!(limit > 0)) break;
            if (n > maxSteps) {
                r.failure = Where(kTooManyStepsMessage, n, s.T.value());
                break;
            }
            const DopriStep outcome = Dopri5Step(s, equations, d, limit);
            if (outcome != DopriStep::Taken) {
                r.failure = Where(
                    outcome == DopriStep::StepTooSmall ? kStepTooSmallMessage : kErrorScaleMessage,
                    n, s.T.value());
                break;
            }
            const bool last = s.h == limit;
            s.T = last ? end : s.T + s.h;
            if (!measure.At(s, s.T.value(), -1) || ((n & 255) == 0 && c.cancelled->load())) {
                r.failure = kCancelledMessage;
                break;
            }
            if ((n & 255) == 0)
                progress.done.store(static_cast<std::int64_t>(s.T.value() / c.span * 1e6));
            if (last) {
                ++n;
                break;
            }
        }
    } catch (const Failure&) {
        r.failure = Where(kSolveMessage, n, s.T.value());
    }
    r.steps = n - 1;
    r.evaluations = d.evaluations;
    r.meanStep = r.steps > 0 ? s.T.value() / static_cast<double>(r.steps) : 0;
    measure.Finish(r);
    TimeRun(c, r, progress, 0, [&](std::int64_t count) { return TimeDopri5(c, r, count); });
    progress.done.store(progress.total);
}

// A run of any method: through the methods' one dispatcher, the method's step bound when the
// run's loop is compiled.
void RunMethod(const Context& c, RunResult& r, TaskProgress& progress) {
    WithMethod(r.method, [&](auto tag) {
        constexpr Method M = decltype(tag)::value;
        if constexpr (RowOf(M).choosesItsSteps) {
            static_assert(M == Method::Dopri5, "dopri5 is the one method that chooses its steps");
            RunDopri5(c, r, progress);
        } else if (c.compensated) {
            RunFixedStepOf<M, true>(c, r, progress);
        } else {
            RunFixedStepOf<M, false>(c, r, progress);
        }
    });
}

// RK4 with its state carried in a wider number than the double: each step is formed in double
// from the state rounded to it, as every method's are, and its increment then added to the
// wide state, so that the rounding of millions of small increments does not pile up. With
// __float128 (GCC's quadmath type, plain arithmetic needs no library) the state keeps 34
// digits; the equations themselves are evaluated in double, in their one home.
#ifdef __SIZEOF_FLOAT128__
using Wide = __float128;
#else
using Wide = long double;
#endif
template <typename Evaluate>
void Rk4StepWide(RunState& s, Evaluate&& evaluate, Wide (&wide)[10]) {
    for (int i = 1; i <= 8; ++i) s.Y[i] = static_cast<double>(wide[i]);
    Rk4Step(s, evaluate);
    for (int i = 1; i <= 8; ++i) {
        wide[i] += static_cast<Wide>(
            integrator_detail::Rk4Increment(s.K1[i], s.K2[i], s.K3[i], s.K4[i]).value());
        s.Y[i] = static_cast<double>(wide[i]);
    }
}

// One step of the reference: compensated RK4 in double, or RK4 with its state in __float128.
struct ReferenceStepper {
    bool wide = false;
    Real carry[10];
    Wide state[10] = {};
    void Start(const RunState& s) {
        for (int i = 1; i <= 8; ++i) state[i] = s.Y[i].value();
    }
    template <typename Evaluate>
    void Step(RunState& s, Evaluate&& evaluate) {
        if (wide)
            Rk4StepWide(s, evaluate, state);
        else
            Rk4StepCompensated(s, evaluate, carry);
    }
};

void RunReference(const Context& c, Reference& ref, TaskProgress& progress) {
    const WindowlessPanel panel = *c.setup;
    const StudyEquations equations(panel);
    RunState s = c.start;
    s.h = std::ldexp(c.h, -(c.K + kReferenceHalvings));
    const double h = s.h.value();
    const std::int64_t steps = c.N << (c.K + kReferenceHalvings);
    constexpr std::int64_t kPerSample = std::int64_t{1} << kReferenceHalvings;
    // The reference's own error is estimated from a twin at twice its step, met at every
    // sample: RK4's error falls 16-fold a halving, so the finer one's is about a fifteenth of
    // their difference (Richardson).
    RunState twin = s;
    twin.h = 2 * h;
    ReferenceStepper stepper, twinStepper;
    stepper.wide = twinStepper.wide = c.wideReference;
    stepper.Start(s);
    twinStepper.Start(twin);
    double difference = 0;
    // The accelerations at the sample come from one more evaluation, at the sample's state.
    RunState probe = s;
    auto sample = [&] {
        Sample sample;
        for (int k = 1; k <= 8; ++k) {
            sample.Y[k] = s.Y[k].value();
            probe.Y[k] = s.Y[k];
        }
        sample.Y[0] = 0;
        probe.Tc = s.T;
        equations(probe);
        for (int k = 0; k < 4; ++k) sample.A[k] = probe.Dif[k + 5].value();
        sample.energy = Energy(s, panel).value();
        sample.angular = c.twoCoordinates ? AngularMomentum(s, panel).value() : 0;
        return sample;
    };
    std::int64_t n = 0;
    std::string failure;
    try {
        ref.Put(0, sample());
        for (n = 1; n <= steps; ++n) {
            stepper.Step(s, equations);
            // The instants themselves, free of the rounding of a running sum.
            s.T = static_cast<double>(n) * h;
            // A twin that fails at its longer step leaves the reference without an estimate,
            // never without its samples.
            if ((n & 1) == 0 && difference >= 0) {
                try {
                    twinStepper.Step(twin, equations);
                    twin.T = static_cast<double>(n) * h;
                } catch (const Failure&) {
                    difference = -1;
                }
            }
            if ((n & (kPerSample - 1)) == 0) {
                ref.Put(n / kPerSample, sample());
                const double dx = twin.Y[3].value() - s.Y[3].value();
                const double dy = c.twoCoordinates ? twin.Y[4].value() - s.Y[4].value() : 0;
                if (difference >= 0) difference = std::max(difference, std::hypot(dx, dy));
            }
            if ((n & 4095) == 0) {
                progress.done.store(n);
                if (c.cancelled->load()) break;
            }
        }
    } catch (const Failure&) {
        failure = FillMessage(kStudyReference, {Where(kSolveMessage, n, s.T.value())});
    }
    progress.done.store(progress.total);
    ref.Finish(std::move(failure), difference / 15);  // negative: no estimate
}

// The least-squares slope of log error against log step over a method's runs, the error the
// one that `error` names, leaving out the runs at rounding level.
std::optional<double> Slope(const std::vector<const RunResult*>& runs,
                            std::optional<double> RunResult::*error, bool RunResult::*rounding) {
    LineFit fit;
    for (const RunResult* r : runs) {
        const std::optional<double>& e = r->*error;
        if (!e || !(*e > 0) || !(r->meanStep > 0) || !r->failure.empty() || r->*rounding) continue;
        fit.Add(std::log2(r->meanStep), std::log2(*e));
    }
    return fit.Slope();
}

// The order over the asymptotic range of a method's runs, listed by level (OrderFit).
OrderFit FitOrder(const std::vector<const RunResult*>& runs,
                  std::optional<double> RunResult::*error, std::optional<double> RunResult::*order,
                  bool RunResult::*rounding) {
    auto small = [&](const RunResult* r) {
        const std::optional<double>& e = r->*error;
        return e && r->failure.empty() && !(r->*rounding) && *e <= kAsymptoticShare * r->size;
    };
    // The order of run i, where it may belong to the range.
    auto usable = [&](std::size_t i) {
        return i > 0 && (runs[i]->*order).has_value() && small(runs[i]) && small(runs[i - 1]);
    };
    std::size_t bestFrom = 0, bestTo = 0;  // orders bestFrom..bestTo, runs bestFrom-1..bestTo
    for (std::size_t a = 1; a < runs.size(); ++a) {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (std::size_t b = a; b < runs.size() && usable(b); ++b) {
            lo = std::min(lo, *(runs[b]->*order));
            hi = std::max(hi, *(runs[b]->*order));
            if (hi - lo > kOrderAgreement) break;
            // The longest; of two as long the finer, whose steps come later.
            if (b > a && (bestTo == 0 || b - a >= bestTo - bestFrom)) {
                bestFrom = a;
                bestTo = b;
            }
        }
    }
    OrderFit fit;
    if (bestTo == 0) return fit;
    const std::vector<const RunResult*> range(runs.begin() + static_cast<long>(bestFrom) - 1,
                                              runs.begin() + static_cast<long>(bestTo) + 1);
    fit.order = Slope(range, error, rounding);
    fit.from = range.front()->level;
    fit.to = range.back()->level;
    return fit;
}

}  // namespace

struct Study::Shared {
    std::vector<std::unique_ptr<TaskProgress>> tasks;
};

namespace {

// The set-up's start and the options in the context, and what the result tells of them; a
// failure message, or empty.
std::string PrepareContext(const StudyOptions& o, Context& c, const WindowlessPanel& panel,
                           StudyResult& result) {
    c.h = c.start.h.value();
    if (!(c.h > 0)) return kBadStepMessage;
    c.twoCoordinates = panel.Selected(Option2);
    try {
        c.E0 = Energy(c.start, panel);
    } catch (const Failure&) {
        return kSolveMessage;
    }
    if (!o.alwaysReference) c.exact = ExactMotion::Find(c.start, panel);
    c.exactConserves = c.exact && ConservesEnergy(c.start, panel);
    c.N = o.steps;
    c.K = o.halvings;
    c.hFinest = std::ldexp(c.h, -c.K);
    c.span = static_cast<double>(c.N) * c.h;
    c.traceLength = o.traceLength;
    c.repetitions = o.repetitions;
    c.wideReference = o.wideReference;
    c.compensated = o.compensated;
    result.exact = c.exact.has_value();
    result.h = c.h;
    result.span = c.span;
    result.twoCoordinates = c.twoCoordinates;
    result.stepLimiterLeftOut = panel.Ticked(Check6);
    result.period = NaturalPeriod(c.start, panel);
    return {};
}

// The jobs: the reference first, so that it is running before any run waits for it; then the
// runs, the longest first, each with its share of the progress.
std::vector<std::function<void()>> PlanJobs(const Context& c, const StudyOptions& o,
                                            Reference* reference, StudyResult& result,
                                            Study::Shared& shared) {
    std::vector<std::function<void()>> jobs;
    if (reference) {
        auto& progress = *shared.tasks.emplace_back(std::make_unique<TaskProgress>());
        progress.total = c.N << (c.K + kReferenceHalvings);
        progress.weight = 4.0 * static_cast<double>(progress.total);
        jobs.push_back([&c, reference, &progress] { RunReference(c, *reference, progress); });
    }
    result.runs.reserve(o.methods.size() * static_cast<std::size_t>(o.halvings + 1));
    for (Method method : o.methods) {
        for (int level = 0; level <= o.halvings; ++level) {
            RunResult& r = result.runs.emplace_back();
            r.method = method;
            r.level = level;
            r.h = RowOf(method).choosesItsSteps ? o.tolerance * std::pow(32.0, -level)
                                                : std::ldexp(c.h, -level);
        }
    }
    std::vector<RunResult*> order;
    for (RunResult& r : result.runs) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(),
                     [](const RunResult* a, const RunResult* b) { return a->level > b->level; });
    for (RunResult* r : order) {
        auto& progress = *shared.tasks.emplace_back(std::make_unique<TaskProgress>());
        const MethodRow& row = RowOf(r->method);
        if (row.choosesItsSteps) {
            // Millionths of the span.
            progress.total = 1000000;
            progress.weight = row.evaluationsPerStep * static_cast<double>(c.N << r->level);
        } else {
            // The measured run, then its timings.
            progress.total = (c.N << r->level) * (1 + o.repetitions);
            progress.weight = row.evaluationsPerStep * static_cast<double>(progress.total);
        }
        jobs.push_back([&c, r, &progress] { RunMethod(c, *r, progress); });
    }
    return jobs;
}

// The energy of the true motion at time t, or at the reference's sample m; empty when it is
// not to be had.
class TrueEnergy {
  public:
    TrueEnergy(const Context& c, const Reference* reference, const Panel& panel)
        : c_(c), reference_(reference), panel_(panel), state_(c.start) {}
    std::optional<double> operator()(double t, std::int64_t m) {
        if (c_.exactConserves) return c_.E0.value();
        if (!c_.exact) {
            if (m >= reference_->ready()) return std::nullopt;
            return (*reference_)[m].energy;
        }
        double x, v;
        c_.exact->At(t, x, v);
        try {
            state_.Y[3] = x;
            state_.Y[7] = v;
            return Energy(state_, panel_).value();
        } catch (const Failure&) {
            return std::nullopt;
        }
    }

  private:
    const Context& c_;
    const Reference* reference_;
    const Panel& panel_;
    RunState state_;
};

// The runs' energy and angular momentum errors relative to the motion's own; the energy's
// scale, which the true motion's drift is measured in.
double ScaleErrors(StudyResult& result, const Context& c, TrueEnergy& trueEnergy,
                   const Panel& panel) {
    // The energy errors are relative to |E0|; a run that starts with no energy at all is
    // measured against the largest energy its true motion reaches.
    double scale = std::fabs(c.E0.value());
    if (scale == 0) {
        for (std::int64_t n = 0; n <= c.N; ++n) {
            const std::optional<double> energy = trueEnergy(static_cast<double>(n) * c.h, n << c.K);
            if (energy) scale = std::max(scale, std::fabs(*energy));
        }
    }
    for (RunResult& r : result.runs) {
        if (r.energyError) {
            if (scale > 0)
                r.energyError = *r.energyError / scale;
            else
                r.energyError.reset();
        }
        for (TracePoint& p : r.trace) p.energyError = scale > 0 ? p.energyError / scale : 0;
    }
    // The angular momentum's errors are relative to |L0|; without any there is no scale.
    double angularScale = 0;
    if (c.twoCoordinates) {
        try {
            angularScale = std::fabs(AngularMomentum(c.start, panel).value());
        } catch (const Failure&) {
        }
    }
    for (RunResult& r : result.runs) {
        if (!r.angularError) continue;
        if (angularScale > 0)
            r.angularError = *r.angularError / angularScale;
        else
            r.angularError.reset();
    }
    return scale;
}

// Each method's measured order: the error ratio to the run at twice the step, for the largest
// error and for the error at the end, and the fits over the asymptotic range.
void FitOrders(StudyResult& result, const StudyOptions& o) {
    using Error = std::optional<double> RunResult::*;
    auto fit = [&](Error error, std::optional<double> RunResult::*order, bool RunResult::*rounding,
                   std::vector<std::optional<double>>& slopes, std::vector<int>& roundingRuns,
                   std::vector<OrderFit>& fits) {
        for (Method method : o.methods) {
            std::vector<const RunResult*> runs;
            const RunResult* previous = nullptr;
            for (RunResult& r : result.runs) {
                if (r.method != method) continue;
                runs.push_back(&r);
                const std::optional<double>& a = previous ? previous->*error : std::nullopt;
                const std::optional<double>& b = r.*error;
                if (previous && a && b && *a > 0 && *b > 0 && previous->failure.empty() &&
                    r.failure.empty() && !(previous->*rounding) && !(r.*rounding))
                    r.*order = std::log2(*a / *b);
                previous = &r;
            }
            slopes.push_back(Slope(runs, error, rounding));
            fits.push_back(FitOrder(runs, error, order, rounding));
            fits.back().method = method;
            roundingRuns.push_back(static_cast<int>(std::count_if(
                runs.begin(), runs.end(), [&](const RunResult* r) { return r->*rounding; })));
        }
    };
    fit(&RunResult::error, &RunResult::order, &RunResult::atRounding, result.slopes,
        result.roundingRuns, result.fits);
    fit(&RunResult::endError, &RunResult::endOrder, &RunResult::endAtRounding, result.endSlopes,
        result.endRoundingRuns, result.endFits);
}

// The true motion for the phase portrait, with its own change of energy (none where the
// equations conserve it).
void TraceTruth(StudyResult& result, const Context& c, const Reference* reference,
                TrueEnergy& trueEnergy, double scale, int traceLength) {
    const int points = std::max(traceLength, 2);
    for (int i = 0; i <= points; ++i) {
        const std::int64_t m = ((c.N << c.K) * i) / points;
        const double t = static_cast<double>(m) * c.hFinest;
        const std::optional<double> energy = trueEnergy(t, m);
        if (!energy) break;
        const double drift = scale > 0 ? std::fabs(*energy - c.E0.value()) / scale : 0;
        if (c.exact) {
            double x, v;
            c.exact->At(t, x, v);
            result.truth.push_back({t, x, v, drift});
        } else {
            result.truth.push_back({t, (*reference)[m].Y[3], (*reference)[m].Y[7], drift});
        }
    }
}

}  // namespace

bool ReferenceFarBelow(const StudyResult& result) {
    if (!result.referenceError) return true;
    for (const RunResult& r : result.runs)
        if (r.error && !r.atRounding && !(kReferenceMargin * *result.referenceError < *r.error))
            return false;
    return true;
}

const OrderFit& FitOf(const StudyResult& result, Method method, bool atEnd) {
    static const OrderFit kNone;
    for (const OrderFit& fit : atEnd ? result.endFits : result.fits)
        if (fit.method == method) return fit;
    return kNone;
}

bool StartSetup(const Setup& setup, RunState& start, WindowlessPanel& panel) {
    panel = WindowlessPanel();
    // Only the set-up is tried, no run started: the log is never written.
    RunLog log("");
    Experiment experiment(panel, log);
    experiment.Load();
    ApplySetup(setup, panel, experiment);
    bool started = true;
    try {
        experiment.PrepareStart();
    } catch (const Failure&) {
        started = false;
    }
    start = experiment.state;
    return started;
}

SetupFacts ExamineSetup(const Setup& setup) {
    SetupFacts facts;
    RunState start;
    WindowlessPanel panel;
    if (!StartSetup(setup, start, panel)) {
        facts.failure = kInputMessage;
        return facts;
    }
    facts.h = start.h.value();
    if (!(facts.h > 0)) facts.failure = kBadStepMessage;
    facts.period = NaturalPeriod(start, panel);
    return facts;
}

std::optional<std::int64_t> StepsOfPeriods(const SetupFacts& facts, double periods) {
    if (!facts.period || !(facts.h > 0)) return std::nullopt;
    const double steps = periods * *facts.period / facts.h;
    if (!(steps < 1e15)) return std::numeric_limits<std::int64_t>::max();
    return std::max<std::int64_t>(std::llround(steps), 1);
}

std::optional<WallTime> MeasureWallTime(
    int repetitions, const std::function<double(std::int64_t count, bool timing)>& time) {
    std::int64_t count = 1;
    for (;;) {
        const double t = time(count, false);
        if (t < 0) return std::nullopt;
        if (t >= kMinTiming || count >= kMaxTimingRuns) break;
        // 1.4 times the count that the last try says is enough, so that the next one gets there.
        const double enough = std::ceil(static_cast<double>(count) * kMinTiming * 1.4 /
                                        std::max(t, kMinTiming / 1e4));
        count = std::clamp<std::int64_t>(static_cast<std::int64_t>(enough), count + 1,
                                         std::min(10 * count, kMaxTimingRuns));
    }
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const double t = time(count, true);
        if (t < 0) return std::nullopt;
        times.push_back(t / static_cast<double>(count));
    }
    if (times.empty()) return std::nullopt;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    WallTime wall;
    wall.median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    wall.spread = times.back() - times.front();
    wall.runs = count;
    wall.noisy = wall.spread > kNoisySpread * wall.median;
    return wall;
}

StudyOptionsFault StudyOptionsFaultOf(const StudyOptions& o) {
    using Fault = StudyOptionsFault;
    const bool dopri = AnyChoosesItsSteps(o.methods);
    if (o.methods.empty()) return Fault::NoMethod;
    if (o.steps < 1) return Fault::Steps;
    if (o.halvings < 0 || o.halvings > kMaxHalvings) return Fault::Halvings;
    if (o.repetitions < 1 || o.repetitions > kMaxRepetitions) return Fault::Repetitions;
    if (o.steps > (kMaxFinestSteps >> o.halvings)) return Fault::TooLong;
    if (dopri && !(o.tolerance > 0 && o.tolerance < 1)) return Fault::Tolerance;
    // The tolerance of the finest level must be a normal number, or it is no longer a tolerance
    // (a subnormal has fewer digits, and soon none).
    if (dopri && !(std::ldexp(o.tolerance, -5 * o.halvings) >= std::numeric_limits<double>::min()))
        return Fault::ToleranceUnderflow;
    return Fault::None;
}

std::string CheckStudyOptions(const StudyOptions& o) {
    switch (StudyOptionsFaultOf(o)) {
        case StudyOptionsFault::None:
            return {};
        case StudyOptionsFault::NoMethod:
            return kNoMethodMessage;
        case StudyOptionsFault::Steps:
            return kBadStepsMessage;
        case StudyOptionsFault::Halvings:
            return kBadHalvingsMessage;
        case StudyOptionsFault::Repetitions:
            return kBadRepetitionsMessage;
        case StudyOptionsFault::TooLong:
            return kTooLongMessage;
        case StudyOptionsFault::Tolerance:
            return kBadToleranceMessage;
        case StudyOptionsFault::ToleranceUnderflow:
            return kToleranceUnderflowMessage;
    }
    return {};
}

Study::Study(Setup setup, StudyOptions options)
    : setup_(std::move(setup)), options_(std::move(options)) {}

Study::~Study() = default;

double Study::Progress() const {
    std::lock_guard lock(progressMutex_);
    if (!shared_) return 0;
    double done = 0, all = 0;
    for (const auto& task : shared_->tasks) {
        all += task->weight;
        done += task->weight * std::min(1.0, static_cast<double>(task->done.load()) /
                                                 static_cast<double>(task->total));
    }
    return all > 0 ? done / all : 0;
}

StudyResult Study::Run() {
    StudyResult result;
    const StudyOptions& o = options_;
    result.halvings = o.halvings;
    result.failure = CheckStudyOptions(o);
    if (!result.failure.empty()) return result;

    Context c;
    WindowlessPanel panel;
    c.setup = &panel;
    if (!StartSetup(setup_, c.start, panel)) {
        result.failure = kInputMessage;
        return result;
    }
    result.failure = PrepareContext(o, c, panel, result);
    if (!result.failure.empty()) return result;
    c.cancelled = &cancelled_;
    std::mutex timing;
    c.timing = &timing;

    std::unique_ptr<Reference> reference;
    if (!c.exact) {
        try {
            reference = std::make_unique<Reference>((c.N << c.K) + 1);
        } catch (const std::bad_alloc&) {
            result.failure = kNoMemoryMessage;
            return result;
        }
        c.reference = reference.get();
    }
    auto shared = std::make_shared<Shared>();
    std::vector<std::function<void()>> jobs = PlanJobs(c, o, reference.get(), result, *shared);
    {
        std::lock_guard lock(progressMutex_);
        shared_ = shared;
    }
    const unsigned threads = JobThreads(static_cast<unsigned>(std::max(o.threads, 0)));
    {
        const WorkPool pool(
            jobs.size(), threads, [&jobs](std::size_t i) { jobs[i](); }, o.priority);
    }
    result.cancelled = cancelled_.load();

    TrueEnergy trueEnergy(c, reference.get(), panel);
    const double scale = ScaleErrors(result, c, trueEnergy, panel);
    if (reference) {
        result.referenceFailure = reference->failure();
        result.wideReference = c.wideReference;
        if (result.referenceFailure.empty() && !result.cancelled && reference->error() >= 0)
            result.referenceError = reference->error();
    }

    FitOrders(result, o);
    TraceTruth(result, c, reference.get(), trueEnergy, scale, o.traceLength);
    return result;
}

}  // namespace velmot
