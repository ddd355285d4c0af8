#!/usr/bin/env bash
# Seeds faults into a scratch copy of the sources, one at a time, runs the whole test suite on
# each and says which test caught it, or that none did (a survivor). A developer's check that
# the suite guards what it promises; it is not part of the suite itself, which only checks
# (SeededFaultsStillApply) that every fault of the table still finds its text.
#
#   scripts/mutate.sh [-j N] [--table FILE]          every fault of the table below
#   scripts/mutate.sh [-j N] [--table FILE] NAME ... only these
#   scripts/mutate.sh --list                         the names, by module
#   scripts/mutate.sh --check                        that every fault still applies; builds nothing
#
# -j N bounds both the build and the suite to N jobs (4 unless told). --exclude REGEX leaves
# the tests it matches out of every run of the suite (on a shared machine, those that start
# system-wide daemons or install into the system). --table writes the
# results as a Markdown table: fault, module, the tests that caught it (three of them,
# and how many more).
#
# The copy and its build live in build-mutate/; the working tree is never touched. The suite
# runs once on the unchanged copy first: a fault can only be said to be caught by a suite that
# passes without it. Each fault replaces one exact piece of a source file, which must occur
# there exactly once: when the code moves on, the table fails loudly instead of seeding
# nothing. The exit status is non-zero when a fault survived, did not build, or no longer
# applies.
set -euo pipefail
cd "$(dirname "$0")/.."
case " $* " in
    *" --list "* | *" --check "*) ;;
    *) scripts/setup.sh python3 rsync >/dev/null ;;
esac

exec python3 - "$@" <<'PYTHON'
import argparse, os, subprocess, sys, time

# module, name, file, the exact text, what replaces it
FAULTS = [
    # The force laws and the derivative functions.
    ("laws", "lorentz-order", "src/core/laws.h",
     "return m / Power(1 - v2 / (Vc * Vc), 0.5);", "return m / Power(1 - v2 / Vc / Vc, 0.5);"),
    ("laws", "quadratic-potential-half", "src/core/laws.h",
     "return Abs(r) * r * r * c / 3;", "return Abs(r) * r * r * c / 6;"),
    ("laws", "coulomb-order", "src/core/laws.h",
     "return kqq / rf / rf;", "return kqq / (rf * rf);"),
    ("laws", "quadratic-law-order", "src/core/laws.h",
     "return -Sgn(x) * k * x * x;", "return -Sgn(x) * k * (x * x);"),
    ("laws", "coulomb-potential-change-sign", "src/core/laws.h",
     "return (1 / r0 - 1 / r) * k;", "return (1 / r - 1 / r0) * k;"),
    ("laws", "quadratic-row-takes-linear-force2", "src/core/laws.h",
     "     laws::QuadraticForce2, [](Real c", "     laws::LinearForce2, [](Real c"),
    ("laws", "coulomb-row-acts-in-one-coordinate", "src/core/laws.h",
     "\"F=kq*qe*qp/R^2\", false,", "\"F=kq*qe*qp/R^2\", true,"),
    ("laws", "law-dispatch-off-by-one", "src/core/laws.h",
     "(void)(((static_cast<std::size_t>(law) == I)",
     "(void)(((static_cast<std::size_t>(law) == (I + 1) % std::size(Rows))"),
    ("derivatives", "diffur2-copies-proton-velocity", "src/core/derivatives.cpp",
     "    return equations::TwoCoordinates<Paired>(",
     "    s.VXp = s.Y[5];\n    s.VYp = s.Y[6];\n"
     "    return equations::TwoCoordinates<Paired>("),
    ("derivatives", "proton-recoil-sign", "src/core/equations_of_motion.h",
     "d[5] = -(q.Fw + q.FkX) / s.mp;", "d[5] = (q.Fw + q.FkX) / s.mp;"),
    # The steppers of the window and of the comparison.
    ("methods", "rk4-sum-order", "src/core/integrator.h",
     "return (2 * k2 + k1 + 2 * k3 + k4) / 6;", "return (2 * k2 + 2 * k3 + k1 + k4) / 6;"),
    ("methods", "dopri5-weight", "src/core/integrator.h", "64448.0 / 6561", "64449.0 / 6561"),
    ("methods", "dopri5-stage-time", "src/core/integrator.h",
     "1.0 / 5, 3.0 / 10,", "1.0 / 5, 3.001 / 10,"),
    ("methods", "verlet-whole-kick", "src/core/integrator.h",
     "    const Real half = s.h / 2;\n", "    const Real half = s.h;\n"),
    ("methods", "symplectic-euler-old-velocity", "src/core/integrator.h",
     "    for (int i = 5; i <= 8; ++i) AddIncrement<Compensated>(s.Y[i], s.h * s.Dif[i], work.carry[i]);\n"
     "    for (int i = 1; i <= 4; ++i) AddIncrement<Compensated>(s.Y[i], s.h * s.Y[i + 4], work.carry[i]);\n}",
     "    for (int i = 1; i <= 4; ++i) AddIncrement<Compensated>(s.Y[i], s.h * s.Y[i + 4], work.carry[i]);\n"
     "    for (int i = 5; i <= 8; ++i) AddIncrement<Compensated>(s.Y[i], s.h * s.Dif[i], work.carry[i]);\n}"),
    ("methods", "dispatch-swaps-compensated", "src/compare/study.cpp",
     "} else if (c.compensated) {", "} else if (!c.compensated) {"),
    ("methods", "dispatch-runs-the-next-row", "src/core/integrator.h",
     "(act(MethodTag<kMethods[I].method>{}), true)",
     "(act(MethodTag<kMethods[(I + 1) % kMethodCount].method>{}), true)"),
    # The run's steps in the window and without one.
    ("run", "display-phase-before-derived", "src/control/experiment.cpp",
     "        DeriveQuantities2(s, panel_);\n        phase = FailurePhase::Display;\n",
     "        phase = FailurePhase::Display;\n        DeriveQuantities2(s, panel_);\n"),
    ("run", "display-phase-before-derived-1", "src/control/experiment.cpp",
     "        DeriveQuantities1(s, panel_);\n        phase = FailurePhase::Display;\n",
     "        phase = FailurePhase::Display;\n        DeriveQuantities1(s, panel_);\n"),
    ("run", "file-phase-before-assembly", "src/control/experiment.cpp",
     "    if (const std::optional<LogLine> record = DueStateRecord(s, panel_)) {\n",
     "    if (panel_.Ticked(Check2) && s.RecCount >= s.NCfile) phase = FailurePhase::File;\n"
     "    if (const std::optional<LogLine> record = DueStateRecord(s, panel_)) {\n"),
    ("run", "limiter-keeps-read-step", "src/control/experiment.cpp", "    s.h = s.h0;\n", ""),
    ("run", "chart-wraps-only-past-end", "src/control/experiment.cpp",
     "if (!(25 * s.Mt > s.Tchart)) {", "if (s.Tchart > 25 * s.Mt) {"),
    ("run", "display-step-2-after-nc", "src/control/experiment.cpp",
     "        if (s.ShowCount >= s.NC) DisplayStep(true, phase);",
     "        if (s.ShowCount > s.NC) DisplayStep(true, phase);"),
    ("run", "records-counted-twice", "src/control/experiment.cpp",
     "    Increment(s.RecCount);\n", "    Increment(s.RecCount);\n    Increment(s.RecCount);\n"),
    ("run", "force-scale-without-zero-rule", "src/control/experiment.cpp",
     "    if (F0 == 0) MF = 1;\n", ""),
    ("run", "batch-panel-uncounted-number", "src/core/batch_panel.h",
     "        pending_[box] = true;\n        ++textChanges_[box];\n",
     "        pending_[box] = true;\n"),
    ("run", "window-uncounted-text", "src/control/main_window.cpp",
     "[this, box] { ++textChanges_[box]; }", "[] {}"),
    ("run", "window-uncounted-locale", "src/control/main_window.cpp", "++localeChanges_;", ";"),
    ("run", "timer-drops-next-slot", "src/control/step_timer.cpp",
     "next_ += std::min(beyond, lag / period) * period;", "next_ += beyond * period;"),
    # Number texts.
    ("number text", "half-rounds-down", "src/core/number_text.cpp",
     "if (diff < 0.5) return lower;", "if (diff <= 0.5) return lower;"),
    ("number text", "exponent-sign-dropped", "src/core/number_text.cpp",
     "        if (expNegative) exponent = -exponent;\n", ""),
    ("number text", "trailing-blanks-kept", "src/core/number_text.cpp",
     "    while (end > begin && text[end - 1] == ' ') --end;\n", ""),
    ("number text", "group-separator-anywhere", "src/core/number_text.cpp",
     "StartsWith(text, i, locale.group) && i > 0 &&\n                   IsDigit(text[i - 1]) &&",
     "StartsWith(text, i, locale.group) && i > 0 &&"),
    # Set-up files.
    ("set-up file", "no-separator-line-read-as-full-stop", "src/setup/setup.cpp",
     "    if (!setup.decimalSeparator) return std::string(text);\n"
     "    const NumberLocale file = FileLocale(*setup.decimalSeparator);\n",
     "    const NumberLocale file = FileLocale(setup.decimalSeparator.value_or('.'));\n"),
    ("set-up file", "load-never-unticks", "src/control/setup_apply.cpp",
     "if (setup.checks[c.check]) panel.SetTicked(c.check, *setup.checks[c.check]);",
     "if (setup.checks[c.check] && *setup.checks[c.check]) panel.SetTicked(c.check, true);"),
    ("set-up file", "law-chosen-before-coordinates", "src/control/setup_apply.cpp",
     "void ApplySetup(const Setup& setup, Panel& panel, Experiment& experiment) {\n",
     "void ApplySetup(const Setup& setup, Panel& panel, Experiment& experiment) {\n"
     "    if (setup.restoringForce) panel.Select(*setup.restoringForce);\n"),
    ("set-up file", "delete-character-accepted", "src/setup/setup.cpp",
     "if (c < 0x20 || c == 0x7F) return", "if (c < 0x20) return"),
    ("set-up file", "save-keeps-foreign-separators", "src/setup/setup.cpp",
     "setup.texts[b.box] = plain ? std::string(text) : ExchangeSeparators(text, locale, file);",
     "setup.texts[b.box] = std::string(text);"),
    # The run log.
    ("run log", "line-ends-in-lf", "src/runlog/run_log.cpp",
     "        data[size - 2] = '\\r';\n", "        data[size - 2] = ' ';\n"),
    ("run log", "cut-line-not-ended", "src/runlog/run_log.cpp",
     "const std::string_view lead = last == '\\n' ? \"\" : \"\\r\\n\";",
     "const std::string_view lead = \"\";"),
    ("run log", "cut-write-kept", "src/runlog/run_log.cpp",
     "                rc = ::ftruncate(fd, end - written);\n", "                rc = 0;\n"),
    ("run log", "time-label-seven-characters", "src/runlog/run_log.cpp",
     "PrefixBytes(text, 6)", "PrefixBytes(text, 7)"),
    ("run log", "record-one-step-late", "src/runlog/run_log.cpp",
     "if (s.RecCount < s.NCfile) return std::nullopt;",
     "if (s.RecCount <= s.NCfile) return std::nullopt;"),
    ("run log", "csv-start-potential-half", "src/runlog/run_csv.cpp",
     "    return Potential(law, s.k, s.R0);", "    return Potential(law, s.k, s.R0) / 2;"),
    # Runs without a window.
    ("batch", "status-ignores-messages", "src/batch/batch_pool.cpp",
     "outcome.status = outcome.messages.empty() ? 0 : 1;", "outcome.status = 0;"),
    ("batch", "message-keeps-indent", "src/batch/batch_run.cpp",
     "        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);\n", ""),
    ("batch", "log-folder-names", "src/batch/batch_request.cpp",
     "Stem(file) + \".dat\"", "Stem(file) + \".log\""),
    ("batch", "shared-log-allowed", "src/batch/batch_request.cpp",
     "if (!stems.insert(Stem(file)).second)", "if (!stems.insert(Stem(file)).second && false)"),
    ("batch", "csv-cut-row-kept", "src/batch/csv_stream.cpp",
     "                    rc = ::ftruncate(::fileno(file_), whole_);\n", "                    rc = 0;\n"),
    # The orbit calculator.
    ("calculator", "exponent-one-third", "src/calculator/orbit_calculator.cpp",
     "s.kqq / s.wv / s.wv / s.m, 0.333333333)", "s.kqq / s.wv / s.wv / s.m, 1.0 / 3)"),
    ("calculator", "wavelength-in-metres", "src/calculator/orbit_calculator.cpp",
     "Write(Text7, Power(10, 9) * s.L0);", "Write(Text7, s.L0);"),
    ("calculator", "rest-mass-at-orbital-speed", "src/calculator/orbit_calculator.cpp",
     "s.mc = LorentzMassDividingTwice(s.m, s.V0, s.Vc);", "s.mc = s.m;"),
    ("calculator", "half-done-texts-written", "src/calculator/orbit_calculator.cpp",
     "        texts_.push_back({box, FormatReal(value, panel_.Locale()).str()});\n",
     "        panel_.SetText(box, FormatReal(value, panel_.Locale()).str());\n"),
    # The readouts.
    ("readouts", "angle-rounded", "src/display/readouts.cpp",
     "Truncate(10 * s.AlfaDeg) / 10", "Truncate(10 * s.AlfaDeg + 0.5) / 10"),
    ("readouts", "mass-box-not-shown", "src/display/readouts.cpp",
     "    panel.SetNumber(Text16, s.mc);\n", ""),
    ("readouts", "coordinate-force-as-size", "src/display/readouts.cpp",
     "panel.SetNumber(Text37, s.FkX);", "panel.SetNumber(Text37, s.Fk);"),
    ("readouts", "natural-frequency-fails-only-when-read", "src/core/half_power.h",
     "        if (base < 0) [[unlikely]]\n            Fail();\n", ""),
    # The plane and the chart.
    ("plotting", "line-erased-while-ticked", "src/display/plotting.cpp",
     "if (!panel.Ticked(Check5)) EraseLine(", "if (panel.Ticked(Check5)) EraseLine("),
    ("plotting", "sample-dots-for-linear-law", "src/display/plotting.cpp",
     "if (panel.Selected(Option8)) {", "if (panel.Selected(Option9)) {"),
    ("plotting", "exact-constant-force-twice", "src/display/plotting.cpp",
     "s.Xe = s.Tchart * s.Tchart / 2 * s.F0 / s.m;", "s.Xe = s.Tchart * s.Tchart * s.F0 / s.m;"),
    ("plotting", "electron-not-erased", "src/display/plotting.cpp",
     "    EraseCircle(plane, s.PXe, s.PYe, kElectronRadius);\n", ""),
    # The method comparison.
    ("comparison", "reference-sample-late", "src/compare/study.cpp",
     "if ((n & (kPerSample - 1)) == 0) {\n                ref.Put",
     "if ((n & (kPerSample - 1)) == 1 && n > 1) {\n                ref.Put"),
    ("comparison", "exact-spring-amplitude", "src/compare/equations.cpp",
     "x = x0_ * c + v0_ / omega_ * s;", "x = x0_ * c + v0_ * omega_ * s;"),
    ("comparison", "energy-potential-half", "src/compare/equations.cpp",
     "E = E + Potential(law, law == RestoringLaw::Coulomb ? s.kqq : s.k, R);",
     "E = E + Potential(law, law == RestoringLaw::Coulomb ? s.kqq : s.k, R) / 2;"),
    ("comparison", "timing-noise-by-the-spread-alone", "src/compare/study.cpp",
     "wall.noisy = wall.spread > kNoisySpread * wall.median;",
     "wall.noisy = wall.spread > kNoisySpread;"),
    ("comparison", "order-range-any-spread", "src/compare/study.cpp",
     "if (hi - lo > kOrderAgreement) break;", "if (hi - lo > 10 * kOrderAgreement) break;"),
    ("comparison", "shadow-energy-of-verlet-plain", "src/compare/equations.cpp",
     "(1 - h * h * k / (4 * m)) * k * x * x / 2;", "k * x * x / 2;"),
    ("events", "crossing-by-the-chord", "src/display/events.cpp",
     "(s3 - 2 * s2 + s) * d * v0", "(s - s) * d * v0"),
    ("comparison", "order-inverted", "src/compare/study.cpp",
     "r.*order = std::log2(*a / *b);", "r.*order = std::log2(*b / *a);"),
    ("comparison", "study-time-not-advanced", "src/compare/study.cpp",
     "            // As the window's step cycle: the model time advances by h after the step.\n"
     "            s.T = s.T + s.h;\n",
     "            // As the window's step cycle: the model time advances by h after the step.\n"),
    ("comparison", "window-ignores-its-set-up", "src/compare/compare_window.cpp",
     "return CaptureSetup(source_);", "return Setup();"),
    ("comparison", "csv-header", "src/compare/compare_command.cpp",
     "error [m],energy_error,order", "error [m],energy,order"),
    # The fast number writers: FormatReal's 15 digits, the CSV's 17.
    ("fast formatter", "fast-half-not-to-library", "src/core/decimal_digits.cpp",
     "    const bool atHalf = (rest == half) & (w.fraction == 0);\n"
     "    const bool nearHalf = (rest == half - 1) & (w.fraction >= ~u64{0} - 1);\n"
     "    if (atHalf | nearHalf) [[unlikely]]\n        return false;\n", ""),
    ("fast formatter", "fast-subnormal-not-to-library", "src/core/decimal_digits.cpp",
     "    if (biased == 0) return false;  // subnormal\n", ""),
    ("fast formatter", "fast-carry-keeps-exponent", "src/core/decimal_digits.cpp",
     "        n = kTenTo<P - 1>;\n        ++exponent;\n", "        n = kTenTo<P - 1>;\n"),
    # RK4's stage evaluations on the window-less panel, which leave out what the last one forms.
    ("stages", "stage-angle-not-kept", "src/core/derivatives.cpp",
     "q, panel);\n    s.Alfa = q.Alfa;\n", "q, panel);\n"),
    ("stages", "retry-keeps-stage-angle", "src/core/batch_rk4.cpp",
     "        s.Alfa = startAlfa;\n", ""),
    ("stages", "retry-from-stage-state", "src/core/batch_rk4.cpp",
     "        for (int i = 1; i <= 8; ++i) s.Y[i] = s.Y0[i];\n        s.Alfa = startAlfa;\n",
     "        s.Alfa = startAlfa;\n"),
    ("stages", "two-coordinate-failure-not-taken-again", "src/core/batch_rk4.cpp",
     "        s.Alfa = startAlfa;\n        Rk4StepAsWritten(s, panel, held);\n",
     "        s.Alfa = startAlfa;\n        throw;\n"),
    # RK4 in one coordinate on the window-less panel, its stages in registers.
    ("stages", "one-coordinate-failure-not-taken-again", "src/core/batch_rk4.cpp",
     "before it can fail.\n        Rk4StepAsWritten(s, panel, held);\n",
     "before it can fail.\n        throw;\n"),
    ("stages", "one-coordinate-last-increment-as-third", "src/core/batch_rk4.cpp",
     "    store(s.K4, k4);\n", "    store(s.K4, k3);\n"),
    # Sweeps: the results table, the sweep file, --vary, --merge.
    ("sweep", "min-r-as-maximum", "src/sweep/run_results.cpp",
     "r.minR = std::min(r.minR, r.last[kRowR]);", "r.minR = std::max(r.minR, r.last[kRowR]);"),
    ("sweep", "flat-top-two-maxima", "src/sweep/run_results.cpp",
     "previous_ > beforePrevious_ && previous_ >= x", "previous_ >= beforePrevious_ && previous_ >= x"),
    ("sweep", "ratio-keeps-infinities", "src/sweep/run_results.cpp",
     "if (std::isfinite(ratio)) r.maxAbsDE", "r.maxAbsDE"),
    ("sweep", "blank-line-a-row", "src/sweep/sweep_table.cpp",
     "line.find_first_not_of(\" \\t\\r\\v\\f\") == std::string_view::npos", "line.empty()"),
    ("sweep", "vary-last-summed", "src/sweep/sweep_table.cpp",
     "if (i + 1 == axis.count && i > 0) {", "if (false) {"),
    ("sweep", "merge-keeps-control-bytes", "src/sweep/results_table.cpp",
     "LineWithControlByte(bytes); line != 0)", "LineWithControlByte(bytes); line == 0 && false)"),
    # The plots: their quantities, the thinning, the chart's axes.
    ("plots", "plot-energy-without-start", "src/plots/quantities.cpp",
     "return row[kRowDE] + head.E0;", "return row[kRowDE];"),
    ("plots", "plot-force-one-component", "src/plots/quantities.cpp",
     "std::hypot(row[kRowFkX], row[kRowFkY])", "row[kRowFkX]"),
    ("plots", "thinning-drops-column-extremes", "src/plots/thinning.cpp",
     "{first, outside ? first : low, outside ? last : high, last};", "{first, first, last, last};"),
    ("plots", "thinning-by-x-alone", "src/plots/thinning.cpp",
     "std::fabs(px - state.keptX) < state.step &&\n            std::fabs(py - state.keptY) < state.step",
     "std::fabs(px - state.keptX) < state.step"),
    ("plots", "axis-power-not-of-thousands", "src/plots/plot_chart.cpp",
     "return 3 * static_cast<int>(std::floor(std::log10(m) / 3));",
     "return static_cast<int>(std::floor(std::log10(m)));"),
    # The scene: its trail, its arrows' scale, its energy bars, its pace.
    ("scene", "trail-keeps-older-seconds", "src/scene/scene_data.cpp",
     "while (!points_.empty() && points_.front().t < since)",
     "while (false && !points_.empty() && points_.front().t < since)"),
    ("scene", "trail-halving-drops-newest", "src/scene/scene_data.cpp",
     "i = points_.size() % 2 == 0 ? 1 : 0;", "i = points_.size() % 2 == 0 ? 0 : 1;"),
    ("scene", "arrow-longest-five-cells", "src/scene/scene_view.cpp",
     "return NiceStep(most > 0 ? most / 2.5 : 1);", "return NiceStep(most > 0 ? most / 5 : 1);"),
    ("scene", "arrow-runs-off-the-plane", "src/scene/scene_view.cpp",
     "if (o > 1) cells[i] = NiceStep(cells[i] * o);", "(void)o;"),
    ("scene", "work-trapezoid-doubled", "src/scene/scene_data.cpp",
     "work_ += 0.5 * (before + now) * (t - last_[kRowT]);",
     "work_ += (before + now) * (t - last_[kRowT]);"),
    ("scene", "energy-bars-hide-negative-ep", "src/scene/scene_data.cpp",
     "lo_ = lo < 0 ? std::floor(lo * 1.1 / step_) * step_ : 0;", "lo_ = 0;"),
    ("scene", "pace-in-milliseconds", "src/scene/scene_data.cpp",
     "perSecond_ = (modelT - t_) / (static_cast<double>(wallMs - wall_) / 1000);",
     "perSecond_ = (modelT - t_) / static_cast<double>(wallMs - wall_);"),
    # Files: the safe replace and the commands tables record.
    # (No fault lets the replacement write over a device: run as root, the suite's writes into
    # /dev/full would put a regular file in its place for every program on the machine.)
    ("files", "replaced-file-loses-its-permissions", "src/files/replace_file.cpp",
     "    return ::fchmod(fd, old.st_mode & 07777) == 0;", "    return true;"),
    ("files", "links-not-followed", "src/files/replace_file.cpp",
     "const std::optional<std::filesystem::path> target = FollowLinks(path);",
     "const std::optional<std::filesystem::path> target = std::filesystem::path(path);"),
    ("files", "temporary-file-named", "src/files/replace_file.cpp",
     "    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);\n",
     "    errno = EOPNOTSUPP;\n    const int fd = -1;\n"),
    ("files", "shell-word-control-kept", "src/files/shell_word.cpp",
     "if (std::find_if(word.begin(), word.end(), control) != word.end()) return Escaped(word);", ""),
    # The command line and the interface's language.
    ("command line", "key-varied-twice-allowed", "src/app/command_line.cpp",
     "            if (axis.key == reading.axis.key)\n",
     "            if (axis.key == reading.axis.key && false)\n"),
    ("command line", "lang-option-ignored", "src/app/language.cpp",
     "    if (!commandLine.isEmpty()) return commandLine;\n", ""),
    ("command line", "c-locale-not-the-source-language", "src/app/language.cpp",
     "if (name == \"C\" || name == \"POSIX\") return kSourceLanguage;", ""),
    # The Python module: its arrays, the GIL, Ctrl+C, the sweep's table.
    ("python", "run-ratio-by-reciprocal", "python/python_run.cpp",
     "CsvRatio(head_, row, ratio) ? ratio :",
     "CsvRatio(head_, row, ratio) ? row[kRowDE] * (1 / head_.E0) :"),
    ("python", "run-holds-the-gil", "python/python_run.cpp",
     "            py::gil_scoped_release release;\n            run.Steps(n);\n",
     "            run.Steps(n);\n"),
    ("python", "run-deaf-to-ctrl-c", "python/python_run.cpp",
     "        if (PyErr_CheckSignals() != 0) throw py::error_already_set();\n", ""),
    ("python", "every-of-any-type-passed-on", "python/velmot/__init__.py",
     "        every = _whole(every, \"every_range\", 32767, least=1)\n", "        pass\n"),
    ("python", "path-opened-by-its-repr", "python/velmot/__init__.py",
     "        return _os.fsencode(path)\n", "        return str(path)\n"),
    ("python", "failed-setup-left-without-its-cpp-side", "python/velmot/__init__.py",
     "            super().__init__(_velmot._Setup(b\"[Velmot]\\n\", b\"Setup\"))\n", ""),
    ("sweep", "sweep-keeps-control-bytes", "src/sweep/sweep_rows.cpp",
     "outcome.message = ControlsEscaped(", "outcome.message = std::string("),
    ("sweep", "sweep-rows-deaf-to-a-stop", "src/sweep/sweep_rows.cpp",
     "    job.cancel = rows.cancel;\n", ""),
    # The window's layout: a frame given an option more than it holds.
    ("layout", "full-frame-does-not-widen", "src/control/window_layout.cpp",
     "growth.setWidth(end - inside.right());", "growth.setWidth(0 * end);"),
    ("layout", "widened-frame-moves-nothing-beside-it", "src/control/window_layout.cpp",
     "shift.rx() += growth_[f].width();", "shift.rx() += 0;"),
    ("layout", "stacked-frame-does-not-grow", "src/control/window_layout.cpp",
     "growth.setHeight(inside.height() * rows / spec.rows - inside.height());",
     "growth.setHeight(0 * rows);"),
    # The help and the about window.
    ("about", "help-paragraphs-one-line-apart", "src/about/help_text.cpp",
     "if (!text.empty()) text += \"\\r\\n\\r\\n\";", "if (!text.empty()) text += \"\\r\\n\";"),
    ("about", "about-hides-the-log", "src/about/about_window.cpp",
     "version_->setToolTip(QString::fromStdString(logPath));", "version_->setToolTip(QString());"),
    # The messages' templates, each module's joining the finder, and the finder's order.
    ("messages", "sweep-templates-not-joined", "src/sweep/sweep_messages.h",
     "inline const MessageTemplates kSweepTemplatesJoined{kSweepTemplates};\n", ""),
    ("messages", "batch-templates-not-joined", "src/batch/batch_messages.h",
     "inline const MessageTemplates kBatchTemplatesJoined{kBatchTemplates};\n", ""),
    ("messages", "templates-tried-loosest-start-first", "src/core/messages.cpp",
     "if (a.head != b.head) return a.head > b.head;", "if (a.head != b.head) return a.head < b.head;"),
    ("messages", "templates-order-ignores-the-start", "src/core/messages.cpp",
     "        if (a.head != b.head) return a.head > b.head;\n", ""),
    # The places the windows beside the main one take in its menus.
    ("side windows", "side-menu-after-help", "src/control/main_window_menu.cpp",
     "    menuBar()->insertMenu(helpMenu_->menuAction(), menu);", "    menuBar()->addMenu(menu);"),
    ("side windows", "scene-menu-of-its-own", "src/control/main_window_menu.cpp",
     "if (runViewsMenu_ == nullptr) runViewsMenu_ =", "runViewsMenu_ ="),
    ("side windows", "side-entry-not-a-handler", "src/control/main_window_menu.cpp",
     "[this, open = std::move(open)] { Handle(open); }", "[open = std::move(open)] { open(); }"),
    ("side windows", "scene-stops-with-the-next-button", "src/scene/scene_window.cpp",
     "main_->layout().buttons[2]->click();", "main_->layout().buttons[3]->click();"),
    ("side windows", "comparison-in-the-plots-menu", "src/compare/compare_window.cpp",
     "    QMenu* menu = window.AddMenuBeforeHelp(\n"
     "        Tr(QT_TRANSLATE_NOOP(\"velmot::CompareWindow\", \"&Методы\")), \"MethodsMenu\");",
     "    QMenu* menu =\n"
     "        window.RunViewsMenu(Tr(QT_TRANSLATE_NOOP(\"velmot::CompareWindow\", \"&Методы\")));"),
]

parser = argparse.ArgumentParser(prog="scripts/mutate.sh")
parser.add_argument("-j", "--jobs", type=int, default=4)
parser.add_argument("--table")
parser.add_argument("--exclude")
parser.add_argument("--list", action="store_true")
parser.add_argument("--check", action="store_true")
parser.add_argument("names", nargs="*")
args = parser.parse_args()
if args.jobs < 1:
    sys.exit("-j needs a number of jobs of at least 1")

if args.list:
    for module, name, *_ in FAULTS:
        print(f"{module}: {name}")
    sys.exit(0)
unknown = set(args.names) - {f[1] for f in FAULTS}
if unknown:
    sys.exit("unknown fault: " + ", ".join(sorted(unknown)))
chosen = [f for f in FAULTS if not args.names or f[1] in args.names]


def applies(path, old):
    return open(path, encoding="utf-8").read().count(old) == 1


if args.check:
    stale = [name for _, name, path, old, _ in chosen if not applies(path, old)]
    for name in stale:
        print(f"{name}: does not apply (the text is not there exactly once)")
    print(f"{len(chosen) - len(stale)} of {len(chosen)} faults apply")
    sys.exit(1 if stale else 0)

tree, build = "build-mutate/tree", "build-mutate/build"
os.makedirs(tree, exist_ok=True)
# Only files whose content differs are copied, and they get the time of the copy, so that the
# build of the copy sees every change (a copied file keeping its older time would not rebuild).
subprocess.run(["rsync", "-rlp", "--checksum", "--delete", "--exclude=/build*", "--exclude=/.git",
                "./", tree + "/"], check=True)
jobs = str(args.jobs)
quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
failed_log = os.path.join(build, "Testing", "Temporary", "LastTestsFailed.log")


def built():
    return subprocess.run(["cmake", "--build", build, "-j", jobs], **quiet).returncode == 0


def failing_tests():
    """Runs the suite; gives the names of the tests that failed (empty when all passed)."""
    if os.path.exists(failed_log):
        os.remove(failed_log)
    excluded = "^SeededFaultsStillApply$" + (f"|{args.exclude}" if args.exclude else "")
    suite = subprocess.run(["ctest", "--test-dir", build, "-j", jobs, "--timeout", "120",
                            "--exclude-regex", excluded], env=env, **quiet)
    names = []
    if os.path.exists(failed_log):
        # "12:Suite.Name  # GetParam() = ..." for a parameterised test: the name alone.
        names = [line.split(":", 1)[1].split("  # ")[0].strip()
                 for line in open(failed_log) if ":" in line]
    if suite.returncode != 0 and not names:
        names = ["(the suite failed before a test did)"]
    return names


subprocess.run(["cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DVELMOT_BUILD_TESTS=ON",
                "-DVELMOT_BUILD_TOOLS=ON"], check=True, **quiet)
if not built():
    sys.exit("the unchanged copy does not build")
began = time.monotonic()
unchanged = failing_tests()
if unchanged:
    sys.exit("the suite fails on the unchanged copy, so no fault can be said to be caught: "
             + ", ".join(unchanged))
print(f"unchanged copy: the suite passes ({time.monotonic() - began:.0f} s)", flush=True)

results = []  # module, name, verdict, catching tests
for module, name, path, old, new in chosen:
    file = os.path.join(tree, path)
    original = open(file, encoding="utf-8").read()
    catching = []
    if original.count(old) != 1:
        verdict = "does not apply (the text is not there exactly once)"
    else:
        try:
            open(file, "w", encoding="utf-8").write(original.replace(old, new))
            if not built():
                verdict = "did not build"
            else:
                catching = failing_tests()
                verdict = "caught" if catching else "SURVIVED"
        finally:
            open(file, "w", encoding="utf-8").write(original)
    results.append((module, name, verdict, catching))
    print(f"{module}: {name}: {verdict}" + (f" by {', '.join(catching)}" if catching else ""),
          flush=True)

built()  # leave the copy built as it is
caught = sum(1 for r in results if r[2] == "caught")
print(f"\n{caught} of {len(results)} faults caught")
others = [r for r in results if r[2] != "caught"]
for module, name, verdict, _ in others:
    print(f"  {module}: {name}: {verdict}")
if not others:
    print("survivors: none")

if args.table:
    with open(args.table, "w", encoding="utf-8") as table:
        table.write("| Fault | Module | Caught by |\n|---|---|---|\n")
        for module, name, verdict, catching in results:
            shown = ", ".join(f"`{t}`" for t in catching[:3]) if catching else verdict
            if len(catching) > 3:
                shown += f" and {len(catching) - 3} more"
            table.write(f"| `{name}` | {module} | {shown} |\n")
sys.exit(1 if others else 0)
PYTHON
