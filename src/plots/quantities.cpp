/*
 * Describes the plottable quantities in one constant table and answers lookups from it: by
 * enumerator, by typed name, by CSV column and by value in a recorded row. A quantity is either a
 * field of the row, read straight through its index, or has field -1 and is worked out in Value
 * from the row and the run's head. The functions keep no state, so they can be called in any
 * order. Texts come back as Russian source strings, still to be translated by the caller.
 */
#include "plots/quantities.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "core/units.h"

namespace velmot {
namespace {

// The rows must stand in the order of the Quantity enumerators, because Info uses the enumerator's
// number as the index here. A row with field -1 needs a csvName and a case in Value; the other
// rows leave csvName null, since CsvName asks the record for theirs.
constexpr QuantityInfo kQuantities[] = {
    {Quantity::t, "t", kRowT, kSecond, nullptr, QT_TRANSLATE_NOOP("Quantity", "время"), false},
    {Quantity::x, "x", kRowXe, kMetre, nullptr, QT_TRANSLATE_NOOP("Quantity", "координата x точки"),
     false},
    {Quantity::y, "y", kRowYe, kMetre, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "координата y электрона"), true},
    {Quantity::vx, "vx", kRowVXe, kMetrePerSecond, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "скорость по x"), false},
    {Quantity::vy, "vy", kRowVYe, kMetrePerSecond, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "скорость по y"), true},
    {Quantity::xp, "xp", kRowXp, kMetre, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "координата x протона"), true},
    {Quantity::yp, "yp", kRowYp, kMetre, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "координата y протона"), true},
    {Quantity::vxp, "vxp", kRowVXp, kMetrePerSecond, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "скорость протона по x"), true},
    {Quantity::vyp, "vyp", kRowVYp, kMetrePerSecond, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "скорость протона по y"), true},
    {Quantity::r, "r", kRowR, kMetre, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "расстояние до протона (в одной координате x)"), false},
    {Quantity::v, "v", kRowV, kMetrePerSecond, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "скорость (в одной координате со знаком)"), false},
    {Quantity::mc, "mc", kRowMc, kKilogram, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "эффективная масса"), false},
    {Quantity::Fk, "Fk", -1, kNewton, "Fk [N]",
     QT_TRANSLATE_NOOP("Quantity", "удерживающая сила (в двух координатах её величина)"), false},
    {Quantity::FkX, "FkX", kRowFkX, kNewton, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "удерживающая сила по x"), false},
    {Quantity::FkY, "FkY", kRowFkY, kNewton, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "удерживающая сила по y"), true},
    {Quantity::Fw, "Fw", kRowFw, kNewton, nullptr, QT_TRANSLATE_NOOP("Quantity", "внешняя сила"),
     false},
    {Quantity::Ep, "Ep", -1, kJoule, "Ep [J]",
     QT_TRANSLATE_NOOP("Quantity", "потенциальная энергия"), false},
    {Quantity::Ek, "Ek", -1, kJoule, "Ek [J]",
     QT_TRANSLATE_NOOP("Quantity", "кинетическая энергия"), false},
    {Quantity::E, "E", -1, kJoule, "E [J]", QT_TRANSLATE_NOOP("Quantity", "полная энергия"), false},
    {Quantity::dEp, "dEp", kRowDEp, kJoule, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "изменение потенциальной энергии"), false},
    {Quantity::dEk, "dEk", kRowDEk, kJoule, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "изменение кинетической энергии"), false},
    {Quantity::dE, "dE", kRowDE, kJoule, nullptr,
     QT_TRANSLATE_NOOP("Quantity", "изменение полной энергии"), false},
    {Quantity::dEE0, "dE/E0", -1, "", "dE/E0",
     QT_TRANSLATE_NOOP("Quantity", "относительная ошибка энергии"), false},
};

// Compares without regard to case. The cast to unsigned char matters: std::tolower is undefined
// for a negative char, which a non-ASCII byte of a typed name can be.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

constexpr const char* kRelativeEnergyChange =
    QT_TRANSLATE_NOOP("Quantity", "относительное изменение энергии");

// NaN equals nothing, itself included, so callers have to test for it with std::isnan or
// std::isfinite.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

std::span<const QuantityInfo> Quantities() {
    return kQuantities;
}

const QuantityInfo& Info(Quantity q) {
    return kQuantities[static_cast<int>(q)];
}

// The first match wins, so keys must differ by more than case: a second key spelled "FK" would
// never be found after "Fk".
std::optional<Quantity> QuantityByKey(std::string_view key) {
    for (const QuantityInfo& info : kQuantities)
        if (SameKey(info.key, key)) return info.id;
    return std::nullopt;
}

bool Recorded(Quantity q, bool twoCoordinates) {
    return twoCoordinates || !Info(q).twoOnly;
}

const char* CsvName(Quantity q) {
    const QuantityInfo& info = Info(q);
    return info.field >= 0 ? CsvColumnName(static_cast<RowField>(info.field)) : info.csvName;
}

// The comparison with zero is exact, and it is the same test that makes Value give NaN for dE/E0.
// A driven run with a nonzero E0 still gets a ratio.
bool EnergyChanges(const RunHead& head) {
    return head.driven || head.E0 == 0;
}

const char* Meaning(Quantity q, bool energyChanges) {
    return q == Quantity::dEE0 && energyChanges ? kRelativeEnergyChange : Info(q).meaning;
}

double Value(Quantity q, const RunRow& row, const RunHead& head) {
    const QuantityInfo& info = Info(q);
    if (info.field >= 0) return row[info.field];
    switch (q) {
        case Quantity::Fk:
            // In one coordinate the record's FkX is the signed Fk itself; in two only its
            // components are kept, and their length is the force's size.
            return head.twoCoordinates ? std::hypot(row[kRowFkX], row[kRowFkY]) : row[kRowFkX];
        // The record keeps energies as changes from the start, so the starting value from the head
        // is added back: a change of -2 J from 5 J gives 3 J.
        case Quantity::Ep:
            return row[kRowDEp] + head.Ep0;
        case Quantity::Ek:
            return row[kRowDEk] + head.Ek0;
        case Quantity::E:
            return row[kRowDE] + head.E0;
        // The ratio keeps the sign of E0: a change of 0.5 J at E0 = -2 J gives -0.25.
        case Quantity::dEE0:
            return head.E0 != 0 ? row[kRowDE] / head.E0 : kNone;
        // Reached by a quantity with field -1 that has no case above: it yields NaN in each row
        // rather than failing.
        default:
            return kNone;
    }
}

}  // namespace velmot
