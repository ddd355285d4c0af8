#pragma once
// Whether the text of --plot names a plot, for the command line, which needs no more of the
// plots than that.
#include <optional>
#include <string>
#include <string_view>

namespace velmot {

// What is wrong with "X:Y[,X:Y…]", in a sentence, or nothing (plots/plot_data.h reads it).
std::optional<std::string> PlotChoiceError(std::string_view text);
// The names --plot takes, wrapped to the width of the help, each line indented by two.
std::string PlotQuantityKeys();

}  // namespace velmot
