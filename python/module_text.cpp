/*
 * Turns a Russian source text into the sentence shown to the user, translated first when the
 * language set in python_setup.cpp is another one, and then with its parts filled in. A table lets
 * Python code ask for some of these texts by name.
 */
#include "module_text.h"

#include <QCoreApplication>

#include "core/messages.h"
#include "python_setup.h"

namespace velmot::python {

std::string ModuleText(const char* source, std::initializer_list<std::string_view> parts) {
    if (Language() == "ru") return FillMessage(source, parts);
    // Filling comes after the lookup, because the translation is found by the source text with its
    // %1 still in place.
    const std::string text = QCoreApplication::translate("Python", source).toStdString();
    return FillMessage(text, parts);
}

const char* NamedText(std::string_view name) {
    static constexpr std::pair<std::string_view, const char*> kNamed[] = {
        {"steps_whole", kStepsWhole},
        {"text_or_keys", kTextOrKeys},
        {"same_key", kSameKey},
        {"no_box_number", kNoBoxNumber},
        {"rows_or_vary", kRowsOrVary},
        {"jobs_whole", kJobsWhole},
        {"vary_axis", kVaryAxisWrong},
        {"vary_axis_form", kVaryAxisForm},
        {"every_range", kEveryRange},
        {"compare_steps", kCompareSteps},
        {"compare_halvings", kCompareHalvings},
        {"compare_repetitions", kCompareRepetitions},
        {"periods_positive", kPeriodsPositive},
        {"tolerance_range", kToleranceRange}};
    for (const auto& [named, source] : kNamed)
        if (named == name) return source;
    return "";
}

}  // namespace velmot::python
