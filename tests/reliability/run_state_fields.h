#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/run_state.h"

// Every field of the run state by name, so that tests and fuzz targets can check that no Real
// holds an infinity or a not-a-number and compare two states field by field.
#define VELMOT_RUN_STATE_REALS(X)                                                                  \
    X(Vc)                                                                                          \
    X(RL) X(qe) X(qp) X(kq) X(kqq) X(Pi) X(m) X(mp) X(k) X(F0) X(w0) X(R0) X(h0) X(h) X(Mt) X(Mx)  \
        X(ME) X(MF) X(dY) X(Xp) X(Yp) X(Xe) X(Ye) X(VXp) X(VYp) X(VXe) X(VYe) X(Fw) X(Fk) X(FkX)   \
            X(FkY) X(Rx) X(Ry) X(Rf) X(R) X(Alfa) X(AlfaDeg) X(Ve) X(Vp) X(V0) X(mc) X(Ek0) X(dEk) \
                X(dEp) X(dE) X(wT) X(wk) X(wv) X(kw) X(L0) X(T) X(Tc) X(Tchart) X(TRev) X(TPrev5)  \
                    X(PXp) X(PYp) X(PXe) X(PYe) X(PXe0) X(PYe0)
#define VELMOT_RUN_STATE_ARRAYS(X) X(Y) X(Dif) X(Y0) X(K1) X(K2) X(K3) X(K4)
#define VELMOT_RUN_STATE_INTS(X) X(TickMs) X(NC) X(NCfile) X(n) X(kLevel) X(ShowCount) X(RecCount)

namespace velmot::testing {

// Calls f(name, value as double) for every field; array elements are named "Y[3]".
template <typename F>
void ForEachField(const RunState& s, F&& f) {
#define VELMOT_REAL(name) f(std::string(#name), s.name.value());
    VELMOT_RUN_STATE_REALS(VELMOT_REAL)
#undef VELMOT_REAL
#define VELMOT_ARRAY(name)       \
    for (int i = 0; i < 10; ++i) \
        f(std::string(#name "[") + std::to_string(i) + "]", s.name[i].value());
    VELMOT_RUN_STATE_ARRAYS(VELMOT_ARRAY)
#undef VELMOT_ARRAY
#define VELMOT_INT(name) f(std::string(#name), static_cast<double>(s.name));
    VELMOT_RUN_STATE_INTS(VELMOT_INT)
#undef VELMOT_INT
}

// The value of the field of that name; a name not listed is a not-a-number.
inline double FieldValue(const RunState& s, const std::string& wanted) {
    double found = std::nan("");
    ForEachField(s, [&](const std::string& name, double v) {
        if (name == wanted) found = v;
    });
    return found;
}

// The names of the Real fields that hold an infinity or a not-a-number.
inline std::vector<std::string> NonFiniteFields(const RunState& s) {
    std::vector<std::string> bad;
    ForEachField(s, [&](const std::string& name, double v) {
        if (!std::isfinite(v)) bad.push_back(name);
    });
    return bad;
}

// The names of the fields whose values differ (bit for bit, so that -0 differs from 0).
inline std::vector<std::string> ChangedFields(const RunState& before, const RunState& after) {
    std::vector<std::pair<std::string, double>> a;
    ForEachField(before, [&](const std::string& name, double v) { a.emplace_back(name, v); });
    std::vector<std::string> changed;
    std::size_t i = 0;
    ForEachField(after, [&](const std::string& name, double v) {
        const double w = a[i++].second;
        if (std::signbit(v) != std::signbit(w) || !(v == w || (std::isnan(v) && std::isnan(w))))
            changed.push_back(name);
    });
    return changed;
}

// The byte ranges of the listed fields leave no gap that a Real could sit in, so a field added
// to the run state and missing here is noticed.
inline bool FieldListCoversRunState() {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // offset, size
#define VELMOT_RANGE(name) ranges.emplace_back(offsetof(RunState, name), sizeof(RunState::name));
    VELMOT_RUN_STATE_REALS(VELMOT_RANGE)
    VELMOT_RUN_STATE_ARRAYS(VELMOT_RANGE)
    VELMOT_RUN_STATE_INTS(VELMOT_RANGE)
#undef VELMOT_RANGE
    std::sort(ranges.begin(), ranges.end());
    std::size_t end = 0;
    for (const auto& [offset, size] : ranges) {
        if (offset < end || offset - end >= sizeof(Real)) return false;
        end = offset + size;
    }
    return sizeof(RunState) - end < sizeof(Real);
}

}  // namespace velmot::testing
