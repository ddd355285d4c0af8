/*
 * Ties each method to its short name and its title in one table, so that lookups in either
 * direction agree.
 */
#include "compare/methods.h"

namespace velmot {
namespace {

struct Names {
    Method method;
    std::string_view name;
    std::string_view title;
};
// A method without a row here gets an empty name and title. The views point at literals, so
// returned ones stay valid.
constexpr Names kNames[] = {
    {Method::Euler, "euler", "Эйлер"},
    {Method::RK4, "rk4", "Рунге–Кутта 4"},
    {Method::SymplecticEuler, "symplectic-euler", "полунеявный Эйлер"},
    {Method::Verlet, "verlet", "Верле"},
    {Method::RK2, "rk2", "средней точки (РК2)"},
    {Method::Dopri5, "dopri5", "Дорманд–Принс 5(4)"},
};

}  // namespace

std::string_view MethodName(Method method) {
    for (const Names& n : kNames)
        if (n.method == method) return n.name;
    return {};
}

std::string_view MethodTitle(Method method) {
    for (const Names& n : kNames)
        if (n.method == method) return n.title;
    return {};
}

// The match is exact, case included: "RK4" finds nothing.
std::optional<Method> MethodFromName(std::string_view name) {
    for (const Names& n : kNames)
        if (n.name == name) return n.method;
    return std::nullopt;
}

}  // namespace velmot
