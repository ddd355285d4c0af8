#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/surface.h"
#include "core/translatable.h"

namespace velmot {

// The integration methods: the main window's Euler and RK4, and the others that the method
// comparison runs beside them. Each is one row of kMethods and one step function over the
// same derivative function (core/integrator.h).
enum class Method { Euler, RK4, SymplecticEuler, Verlet, RK2, Dopri5, Yoshida4, Gl4 };

struct MethodRow {
    Method method;
    // The name on the command line, in the comparison's table and in its CSV.
    std::string_view name;
    // The method's name for the reader: the Russian source text, translated in the context
    // "Methods" by the interface.
    const char* caption;
    // Its colour in every chart of the comparison.
    Rgb colour;
    int order;
    // Derivative evaluations a step takes: exactly, for a method whose steps all cost the same;
    // otherwise about, and the method counts its own as it goes (countsItsOwn: Verlet and
    // Yoshida's composition reuse the last evaluation, gl4 iterates, dopri5 chooses its steps).
    int evaluationsPerStep;
    bool countsItsOwn = false;
    // The method chooses its own steps to keep within a tolerance, which stands for its step:
    // a run's h is then its tolerance (dopri5).
    bool choosesItsSteps = false;
};

// In the order of the enumeration, which is the order the comparison lists them in.
inline constexpr MethodRow kMethods[] = {
    {Method::Euler, "euler", QT_TRANSLATE_NOOP("Methods", "Эйлер"), RGB(200, 0, 0), 1, 1},
    {Method::RK4, "rk4", QT_TRANSLATE_NOOP("Methods", "Рунге–Кутта 4"), RGB(0, 70, 200), 4, 4},
    {Method::SymplecticEuler, "symplectic-euler", QT_TRANSLATE_NOOP("Methods", "полунеявный Эйлер"),
     RGB(230, 130, 0), 1, 1},
    {Method::Verlet, "verlet", QT_TRANSLATE_NOOP("Methods", "Верле"), RGB(0, 150, 60), 2, 1, true},
    {Method::RK2, "rk2", QT_TRANSLATE_NOOP("Methods", "средней точки (РК2)"), RGB(140, 0, 170), 2,
     2},
    {Method::Dopri5, "dopri5", QT_TRANSLATE_NOOP("Methods", "Дорманд–Принс 5(4)"), RGB(0, 150, 170),
     5, 6, true, true},
    {Method::Yoshida4, "yoshida4", QT_TRANSLATE_NOOP("Methods", "Ёсида 4 (три шага Верле)"),
     RGB(130, 85, 0), 4, 3, true},
    {Method::Gl4, "gl4", QT_TRANSLATE_NOOP("Methods", "Гаусс–Лежандр 4 (неявный)"),
     RGB(220, 0, 140), 4, 20, true},
};
inline constexpr std::size_t kMethodCount = std::size(kMethods);

constexpr const MethodRow& RowOf(Method method) {
    return kMethods[static_cast<std::size_t>(method)];
}

constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < kMethodCount; ++i)
        if (static_cast<std::size_t>(kMethods[i].method) != i) return false;
    return true;
}
static_assert(RowsInOrder(), "kMethods lists the methods in the order of the enumeration");

// Whether any of the methods chooses its own steps (the tolerance then matters).
template <typename Methods>
bool AnyChoosesItsSteps(const Methods& methods) {
    for (Method method : methods)
        if (RowOf(method).choosesItsSteps) return true;
    return false;
}

inline std::string_view MethodName(Method method) {
    return RowOf(method).name;
}
std::optional<Method> MethodFromName(std::string_view name);
// Every method's name, joined by separator: "euler, rk4, …" for the usage texts.
std::string MethodNames(std::string_view separator);

}  // namespace velmot
