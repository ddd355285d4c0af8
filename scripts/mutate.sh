#!/usr/bin/env bash
# Seeds faults into a scratch copy of the sources, one at a time, runs the whole test suite on
# each and lists the faults that no test caught (the survivors). A developer's check that the
# suite guards what it promises; it is not part of the suite itself.
#
#   scripts/mutate.sh              every fault of the table below
#   scripts/mutate.sh NAME ...     only these
#   scripts/mutate.sh --list       the names
#
# The copy and its build live in build-mutate/; the working tree is never touched. Each fault
# replaces one exact piece of a source file, which must occur there exactly once: when the code
# moves on, the table fails loudly instead of seeding nothing. The exit status is non-zero when
# a fault survived, did not build, or no longer applies.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh python3 rsync >/dev/null

exec python3 - "$@" <<'PYTHON'
import os, subprocess, sys

# name, file, the exact text, what replaces it
FAULTS = [
    ("lorentz-order", "src/core/derivatives.cpp",
     "Power(1 - s.Ve * s.Ve / (s.Vc * s.Vc), 0.5)",
     "Power(1 - s.Ve * s.Ve / s.Vc / s.Vc, 0.5)"),
    ("coulomb-order", "src/core/derivatives.cpp",
     "s.Fk = s.kqq / s.Rf / s.Rf;",
     "s.Fk = s.kqq / (s.Rf * s.Rf);"),
    ("quadratic-law-order", "src/core/derivatives.cpp",
     "s.Fk = -Sgn(s.Xe) * s.k * s.Xe * s.Xe;",
     "s.Fk = -Sgn(s.Xe) * s.k * (s.Xe * s.Xe);"),
    ("rk4-sum-order", "src/core/integrator.h",
     "return (2 * k2 + k1 + 2 * k3 + k4) / 6;",
     "return (2 * k2 + 2 * k3 + k1 + k4) / 6;"),
    ("display-phase-before-derived", "src/control/experiment.cpp",
     "        DeriveQuantities2(s, panel_);\n        phase = FailurePhase::Display;\n",
     "        phase = FailurePhase::Display;\n        DeriveQuantities2(s, panel_);\n"),
    ("display-phase-before-derived-1", "src/control/experiment.cpp",
     "        DeriveQuantities1(s, panel_);\n        phase = FailurePhase::Display;\n",
     "        phase = FailurePhase::Display;\n        DeriveQuantities1(s, panel_);\n"),
    ("file-phase-before-assembly", "src/control/experiment.cpp",
     "    if (const std::optional<LogLine> record = DueStateRecord(s, panel_)) {\n",
     "    if (panel_.Ticked(Check2) && s.RecCount >= s.NCfile) phase = FailurePhase::File;\n"
     "    if (const std::optional<LogLine> record = DueStateRecord(s, panel_)) {\n"),
    ("limiter-keeps-read-step", "src/control/experiment.cpp",
     "    s.h = s.h0;\n", ""),
    ("chart-wraps-only-past-end", "src/control/experiment.cpp",
     "if (!(25 * s.Mt > s.Tchart)) {",
     "if (s.Tchart > 25 * s.Mt) {"),
    ("display-step-2-after-nc", "src/control/experiment.cpp",
     "if (s.ShowCount >= s.NC) DisplayStep(true, phase);",
     "if (s.ShowCount > s.NC) DisplayStep(true, phase);"),
    ("records-counted-twice", "src/control/experiment.cpp",
     "    Increment(s.RecCount);\n",
     "    Increment(s.RecCount);\n    Increment(s.RecCount);\n"),
    ("force-scale-without-zero-rule", "src/control/experiment.cpp",
     "    if (s.F0 == 0) s.MF = 1;\n", ""),
    ("euler-at-step-end", "src/core/integrator.h",
     "    s.Tc = s.T;\n    evaluate(s);\n    Components(s.Y,",
     "    s.Tc = s.T + s.h;\n    evaluate(s);\n    Components(s.Y,"),
    ("derived-lorentz-order", "src/display/derived.cpp",
     "if (panel.Ticked(Check4) && s.Ve < s.Vc)\n        s.mc = s.m / Power(1 - s.Ve * s.Ve / (s.Vc * s.Vc), 0.5);",
     "if (panel.Ticked(Check4) && s.Ve < s.Vc)\n        s.mc = s.m / Power(1 - s.Ve * s.Ve / s.Vc / s.Vc, 0.5);"),
    ("batch-panel-uncounted-text", "src/core/batch_panel.h",
     "        ++textChanges_[box];\n", ""),
    ("window-uncounted-text", "src/control/main_window.cpp",
     "[this, box] { ++textChanges_[box]; }",
     "[] {}"),
    ("window-uncounted-locale", "src/control/main_window.cpp",
     "++localeChanges_;", ";"),
    ("timer-drops-next-slot", "src/control/step_timer.cpp",
     "next_ += std::min(beyond, lag / period) * period;",
     "next_ += beyond * period;"),
    # The method comparison.
    ("dopri5-weight", "src/core/integrator.h", "64448.0 / 6561", "64449.0 / 6561"),
    ("dopri5-stage-time", "src/core/integrator.h", "1.0 / 5, 3.0 / 10,", "1.0 / 5, 3.001 / 10,"),
    ("verlet-whole-kick", "src/core/integrator.h",
     "    const Real half = s.h / 2;\n", "    const Real half = s.h;\n"),
    ("symplectic-euler-old-velocity", "src/core/integrator.h",
     "    for (int i = 5; i <= 8; ++i) s.Y[i] = s.h * s.Dif[i] + s.Y[i];\n"
     "    for (int i = 1; i <= 4; ++i) s.Y[i] = s.h * s.Y[i + 4] + s.Y[i];\n}",
     "    for (int i = 1; i <= 4; ++i) s.Y[i] = s.h * s.Y[i + 4] + s.Y[i];\n"
     "    for (int i = 5; i <= 8; ++i) s.Y[i] = s.h * s.Dif[i] + s.Y[i];\n}"),
    ("rk2-stage-at-start", "src/core/integrator.h",
     "    s.Tc = s.h / 2 + s.T;\n    evaluate(s);\n    for (int i = 1; i <= 8; ++i) {\n"
     "        s.K2[i] = s.h * s.Dif[i];\n        s.Y[i] = s.Y0[i] + s.K2[i];",
     "    s.Tc = s.T;\n    evaluate(s);\n    for (int i = 1; i <= 8; ++i) {\n"
     "        s.K2[i] = s.h * s.Dif[i];\n        s.Y[i] = s.Y0[i] + s.K2[i];"),
    ("reference-sample-late", "src/compare/study.cpp",
     "if ((n & (kPerSample - 1)) == 0) ref.Put", "if ((n & (kPerSample - 1)) == 1 && n > 1) ref.Put"),
    ("exact-spring-amplitude", "src/compare/equations.cpp",
     "x = x0_ * c + v0_ / omega_ * s;", "x = x0_ * c + v0_ * omega_ * s;"),
    ("energy-coulomb-sign", "src/compare/equations.cpp",
     "E = E - s.kqq / R;", "E = E + s.kqq / R;"),
    ("order-inverted", "src/compare/study.cpp",
     "r.order = std::log2(*previous->error / *r.error);",
     "r.order = std::log2(*r.error / *previous->error);"),
    ("study-time-not-advanced", "src/compare/study.cpp",
     "            s.T = s.T + s.h;\n            if (!measure.At(", "            if (!measure.At("),
    ("window-ignores-its-set-up", "src/compare/compare_window.cpp",
     "setup = CaptureSetup(source_);", "setup = Setup();"),
    ("csv-header", "src/compare/compare_command.cpp",
     "method,h,steps,evaluations,error,energy_error,order", "method,h,steps,evaluations,error,energy,order"),
]

args = sys.argv[1:]
if args == ["--list"]:
    for name, *_ in FAULTS:
        print(name)
    sys.exit(0)
chosen = [f for f in FAULTS if not args or f[0] in args]
unknown = set(args) - {f[0] for f in FAULTS}
if unknown:
    sys.exit("unknown fault: " + ", ".join(sorted(unknown)))

tree, build = "build-mutate/tree", "build-mutate/build"
os.makedirs(tree, exist_ok=True)
# Only files whose content differs are copied, and they get the time of the copy, so that the
# build of the copy sees every change (a copied file keeping its older time would not rebuild).
subprocess.run(["rsync", "-rlp", "--checksum", "--delete", "--exclude=/build*", "--exclude=/.git",
                "./", tree + "/"], check=True)
jobs = str(os.cpu_count() or 4)
quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
subprocess.run(["cmake", "-S", tree, "-B", build, "-G", "Ninja"], check=True, **quiet)
if subprocess.run(["cmake", "--build", build], **quiet).returncode != 0:
    sys.exit("the unchanged copy does not build")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

results = []
for name, path, old, new in chosen:
    file = os.path.join(tree, path)
    original = open(file, encoding="utf-8").read()
    if original.count(old) != 1:
        results.append((name, "does not apply (the text is not there exactly once)"))
        print(f"{name}: does not apply", flush=True)
        continue
    try:
        open(file, "w", encoding="utf-8").write(original.replace(old, new))
        if subprocess.run(["cmake", "--build", build], **quiet).returncode != 0:
            verdict = "did not build"
        else:
            suite = subprocess.run(["ctest", "--test-dir", build, "-j", jobs, "--timeout", "90",
                                    "--stop-on-failure"], env=env, **quiet)
            verdict = "caught" if suite.returncode != 0 else "SURVIVED"
    finally:
        open(file, "w", encoding="utf-8").write(original)
    results.append((name, verdict))
    print(f"{name}: {verdict}", flush=True)

subprocess.run(["cmake", "--build", build], **quiet)  # leave the copy built as it is
caught = sum(1 for _, v in results if v == "caught")
print(f"\n{caught} of {len(results)} faults caught")
others = [(n, v) for n, v in results if v != "caught"]
for name, verdict in others:
    print(f"  {name}: {verdict}")
if not others:
    print("survivors: none")
sys.exit(1 if others else 0)
PYTHON
