#!/usr/bin/env python3
"""Works out, apart from the program, the bits that equations_pin_test.cpp, run_state_test.cpp
and ../display/derived_pin_test.cpp pin.

Python's floats are IEEE doubles and every operation rounds once, so each formula below,
written in the order the program's description gives it, yields the very bits the program
must give. Each case also proves that it tells the written order from a plausible other one:
the script stops if a reordered formula gives the same bits.

    python3 tests/core/equations_pins.py           prints the C++ tables of the three tests
    python3 tests/core/equations_pins.py --check   fails unless the three tests pin exactly
                                                   these bits (the test suite runs this)
"""
import contextlib
import io
import math
import pathlib
import re
import struct
import sys

CHECK = sys.argv[1:] == ["--check"]
printed = io.StringIO()
if CHECK:
    contextlib.redirect_stdout(printed).__enter__()

def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]

# The constants as the program forms them at load: a mantissa times a power of ten.
Vc = 2.9978 * 10.0 ** 8
qe = 1.6 * 10.0 ** -19
qp = qe
kq = 10.0 ** 9 * 9
kqq = kq * qe * qe
Pi = 3.141592654
m = 10.0 ** -31 * 9.1095
mp = 10.0 ** -27 * 1.6726

def sgn(x):
    return 1.0 if x > 0 else -1.0 if x < 0 else 0.0

def external_force(s, law):
    s["Fw"] = s["F0"] * math.sin(s["w0"] * s["Tc"])
    if law == "cos":
        s["Fw"] = s["F0"] * math.cos(s["w0"] * s["Tc"])
    if law == "const":
        s["Fw"] = s["F0"]

def diffur1(s, law, force, fault=None):
    Y = s["Y"]
    s["Xe"], s["VXe"] = Y[3], Y[7]
    s["Fk"] = 0.0
    if law == "linear":
        s["Fk"] = -s["k"] * s["Xe"]
    if law == "quadratic":
        if fault == "quadratic":
            s["Fk"] = -sgn(s["Xe"]) * s["k"] * (s["Xe"] * s["Xe"])
        else:
            s["Fk"] = -sgn(s["Xe"]) * s["k"] * s["Xe"] * s["Xe"]
    external_force(s, force)
    s["Dif"] = [0.0, Y[5], Y[6], Y[7], Y[8], 0.0, 0.0, (s["Fw"] + s["Fk"]) / s["mc"], 0.0]

def diffur2(s, fault=None):
    """Coulomb's law, the Lorentz mass, a recoiling proton, the sine law of the force."""
    Y = s["Y"]
    Xp, Yp, Xe, Ye, VXe, VYe = Y[1], Y[2], Y[3], Y[4], Y[7], Y[8]
    s["Ve"] = math.sqrt(VXe * VXe + VYe * VYe)
    Rx, Ry = Xe - Xp, Ye - Yp
    s["Rf"] = math.sqrt(Rx * Rx + Ry * Ry)
    Ve = s["Ve"]
    if fault == "lorentz":
        s["mc"] = m / (1 - Ve * Ve / Vc / Vc) ** 0.5
    else:
        s["mc"] = m / (1 - Ve * Ve / (Vc * Vc)) ** 0.5
    a = abs(math.atan(Ry / Rx))
    assert Rx > 0 and Ry >= 0
    s["Alfa"] = a
    Rf = s["Rf"]
    s["Fk"] = kqq / (Rf * Rf) if fault == "coulomb" else kqq / Rf / Rf
    external_force(s, "sin")
    s["FkX"] = -s["Fk"] * math.cos(s["Alfa"])
    s["FkY"] = -s["Fk"] * math.sin(s["Alfa"])
    s["Dif"] = [0.0, Y[5], Y[6], Y[7], Y[8],
                -(s["Fw"] + s["FkX"]) / mp, -s["FkY"] / mp,
                (s["Fw"] + s["FkX"]) / s["mc"], s["FkY"] / s["mc"]]

def rk4(s, evaluate, fault=None):
    h, T, Y = s["h"], s["T"], s["Y"]
    s["Tc"] = T
    Y0 = list(Y)
    K = []
    for stage in range(4):
        if stage == 1:
            s["Tc"] = h / 2 + T
        if stage == 3:
            s["Tc"] = T + h
        evaluate(s)
        k = [0.0] + [h * s["Dif"][i] for i in range(1, 9)]
        K.append(k)
        for i in range(1, 9):
            if stage < 2:
                Y[i] = k[i] / 2 + Y0[i]
            elif stage == 2:
                Y[i] = Y0[i] + k[i]
    K1, K2, K3, K4 = K
    for i in range(1, 9):
        if fault == "rk4 sum":
            Y[i] = (2 * K2[i] + 2 * K3[i] + K1[i] + K4[i]) / 6 + Y0[i]
        else:
            Y[i] = (2 * K2[i] + K1[i] + 2 * K3[i] + K4[i]) / 6 + Y0[i]

def euler(s, evaluate):
    s["Tc"] = s["T"]
    evaluate(s)
    for i in range(1, 9):
        s["Y"][i] = s["h"] * s["Dif"][i] + s["Y"][i]

# The cases; the test sets the same inputs from the same decimal literals.
def atom():
    return {"F0": 2e-9, "w0": 3e15, "Tc": 1.234e-16, "h": 5e-19, "T": 1.25e-16,
            "Y": [0.0, 1.5e-13, -2.5e-13, 5.29e-11, 2e-11, 120.5, -2800.25, -6.2e7, 1.7e8]}

def quadratic():
    return {"F0": 0.25, "w0": 2.5, "Tc": 0.3, "k": 3.7, "mc": 1.3,
            "Y": [0.0, 0, 0, -0.77, 0, 0, 0, 0.4, 0]}

def spring():
    return {"F0": 0.3, "w0": 1.7, "T": 0.2, "h": 0.05, "k": 2.5, "mc": 0.7,
            "Y": [0.0, 0, 0, 0.8, 0, 0, 0, 0.77, 0]}

def distinct(name, right, wrong):
    if bits(right) == bits(wrong):
        sys.exit(f"{name}: the case does not tell the orders apart")

cases = []  # (case, field, value)

s = atom(); diffur2(s)
for f in ("Ve", "Rf", "mc", "Alfa", "Fk", "Fw", "FkX", "FkY"):
    cases.append(("Diffur2", f, s[f]))
for i in range(5, 9):
    cases.append(("Diffur2", f"Dif[{i}]", s["Dif"][i]))
w = atom(); diffur2(w, "lorentz"); distinct("Lorentz term", s["mc"], w["mc"])
w = atom(); diffur2(w, "coulomb"); distinct("Coulomb force", s["Fk"], w["Fk"])

s = quadratic(); diffur1(s, "quadratic", "cos")
for f in ("Fk", "Fw"):
    cases.append(("Diffur1", f, s[f]))
cases.append(("Diffur1", "Dif[7]", s["Dif"][7]))
w = quadratic(); diffur1(w, "quadratic", "cos", "quadratic"); distinct("quadratic law", s["Fk"], w["Fk"])

s = spring(); rk4(s, lambda s: diffur1(s, "linear", "sin"))
for i in (3, 7):
    cases.append(("Rk4Step spring", f"Y[{i}]", s["Y"][i]))
cases.append(("Rk4Step spring", "Tc", s["Tc"]))
w = spring(); rk4(w, lambda s: diffur1(s, "linear", "sin"), "rk4 sum")
distinct("RK4 sum", s["Y"][7], w["Y"][7])

s = spring(); euler(s, lambda s: diffur1(s, "linear", "sin"))
for i in (3, 7):
    cases.append(("EulerStep spring", f"Y[{i}]", s["Y"][i]))

s = atom(); rk4(s, diffur2)
for i in range(1, 9):
    cases.append(("Rk4Step atom", f"Y[{i}]", s["Y"][i]))

for case, field, value in cases:
    print(f'    {{"{case}", "{field}", 0x{bits(value):016X}}},  // {value!r}')

print()
print("    // run_state_test.cpp")
for name, value in (("Vc", Vc), ("RL", 10.0 ** 7 * 1.09677), ("qe", qe), ("qp", qp), ("kq", kq),
                    ("kqq", kqq), ("Pi", Pi), ("m", m), ("mp", mp)):
    print(f'    {{"{name}", 0x{bits(value):016X}}},  // {value!r}')

def derived2(s, fault=None):
    """A display step's quantities of the atom: Lorentz mass, recoiling proton, Coulomb law."""
    Y = s["Y"]
    Xp, Yp, Xe, Ye, VXp, VYp, VXe, VYe = Y[1:9]
    Rx, Ry = Xe - Xp, Ye - Yp
    s["R"] = math.sqrt(Rx * Rx + Ry * Ry)
    s["Ve"] = math.sqrt(VXe * VXe + VYe * VYe)
    Ve, R = s["Ve"], s["R"]
    assert Ve < Vc
    if fault == "lorentz":
        s["mc"] = m / (1 - Ve * Ve / Vc / Vc) ** 0.5
    else:
        s["mc"] = m / (1 - Ve * Ve / (Vc * Vc)) ** 0.5
    s["dEk"] = s["mc"] * Ve * Ve / 2 - s["Ek0"]
    Vp = math.sqrt(VXp * VXp + VYp * VYp)
    s["dEk"] = mp * Vp * Vp / 2 + s["dEk"]
    s["wk"] = (2 * kqq / s["mc"] / R / R / R) ** 0.5
    s["dEp"] = (1 / s["R0"] - 1 / R) * s["k"]
    s["dE"] = s["dEk"] + s["dEp"]

def display_atom():
    a = atom()
    a.update({"Ek0": 1e-14, "R0": 5.3e-11, "k": 2.304e-28})
    return a

s = display_atom(); derived2(s)
w = display_atom(); derived2(w, "lorentz"); distinct("derived Lorentz term", s["mc"], w["mc"])
print()
print("    // ../display/derived_pin_test.cpp")
for f in ("R", "Ve", "mc", "dEk", "wk", "dEp", "dE"):
    print(f'    {{"{f}", 0x{bits(s[f]):016X}}},  // {s[f]!r}')

# The tables as the tests hold them: every entry with its quoted names and its bits, in order.
ENTRY = re.compile(r'\{((?:"[^"]*",\s*)+)(?:[\w.]+,\s*)?0x([0-9A-F]{16})\}')


def entries(text):
    return [(tuple(re.findall(r'"([^"]*)"', m.group(1))), m.group(2)) for m in ENTRY.finditer(text)]


if CHECK:
    sys.stdout = sys.__stdout__
    here = pathlib.Path(__file__).resolve().parent
    groups = re.split(r"\n    // (\S+)\n", "\n    // equations_pin_test.cpp\n" + printed.getvalue())
    drift = False
    for name, table in zip(groups[1::2], groups[2::2]):
        worked = entries(table)
        pinned = entries((here / name).read_text(encoding="utf-8"))
        for entry in worked:
            if entry not in pinned:
                print(f"{name}: {entry} is worked out here but not pinned there")
                drift = True
        for entry in pinned:
            if entry not in worked:
                print(f"{name}: {entry} is pinned there but not worked out here")
                drift = True
        if not drift and worked != pinned:
            print(f"{name}: the pins stand in another order than worked out here")
            drift = True
        print(f"{name}: {len(pinned)} pins")
    sys.exit(1 if drift else 0)
