/*
 * Ties each integration method to its identifier and its title through one constant table, which
 * the lookups scan in both directions.
 */
#include "compare/methods.h"

#include "core/translatable.h"

namespace velmot {
namespace {

struct Names {
    Method method;
    std::string_view name;
    std::string_view title;
};
// QT_TRANSLATE_NOOP only marks a title for translation; the table keeps the source text, to be
// translated in the context Methods when shown. A method without a row here gets an empty name and
// title.
constexpr Names kNames[] = {
    {Method::Euler, "euler", QT_TRANSLATE_NOOP("Methods", "Эйлер")},
    {Method::RK4, "rk4", QT_TRANSLATE_NOOP("Methods", "Рунге–Кутта 4")},
    {Method::SymplecticEuler, "symplectic-euler",
     QT_TRANSLATE_NOOP("Methods", "полунеявный Эйлер")},
    {Method::Verlet, "verlet", QT_TRANSLATE_NOOP("Methods", "Верле")},
    {Method::RK2, "rk2", QT_TRANSLATE_NOOP("Methods", "средней точки (РК2)")},
    {Method::Dopri5, "dopri5", QT_TRANSLATE_NOOP("Methods", "Дорманд–Принс 5(4)")},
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

// The match is exact, including case: rk4 is found, RK4 is not.
std::optional<Method> MethodFromName(std::string_view name) {
    for (const Names& n : kNames)
        if (n.name == name) return n.method;
    return std::nullopt;
}

}  // namespace velmot
