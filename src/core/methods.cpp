/*
 * Finds a method by its exact, case-sensitive name and joins the names for display, both from
 * kMethods, so new rows appear automatically.
 */
#include "core/methods.h"

namespace velmot {

std::optional<Method> MethodFromName(std::string_view name) {
    for (const MethodRow& row : kMethods)
        if (row.name == name) return row.method;
    return std::nullopt;
}

std::string MethodNames(std::string_view separator) {
    std::string names;
    for (const MethodRow& row : kMethods) {
        if (!names.empty()) names += separator;
        names += row.name;
    }
    return names;
}

}  // namespace velmot
