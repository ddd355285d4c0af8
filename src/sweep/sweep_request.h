#pragma once
// What the command line reads for a sweep: --vary's ranges and --rows. Kept apart from the
// sweep's tables so that the command line needs nothing of the set-ups.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmot {

// One --vary: KEY=FIRST:LAST:COUNT[:log].
struct VaryAxis {
    std::string key;
    double first = 0, last = 0;
    std::size_t count = 0;
    bool log = false;
};

// What is wrong with a --vary: not of the form KEY=FIRST:LAST:COUNT[:log], a key that is no
// number box, FIRST or LAST no number, COUNT out of its range, a :log range through 0.
enum class VaryFault { None, Form, NotABox, Numbers, Count, LogSign };

// The axis that the text describes, or what is wrong with it (the message and its fault).
struct VaryReading {
    VaryAxis axis;
    std::string error;
    VaryFault fault = VaryFault::None;
};
VaryReading ParseVary(std::string_view text);
// What is wrong with a --vary, in a few words (FIRST and LAST are numbers, …), for a message.
std::string VaryReason(VaryFault fault);
// The short names that --vary and a sweep's header take for the number boxes, with the box
// each names, for --help: "  n = Text1, kLevel = Text2, …", a few a line.
std::string ShortBoxNameList();

// The most rows that --vary makes.
constexpr std::size_t kMaxVaryRows = 10'000'000;

// "A-B" of --rows, numbers from 1, both included.
struct RowRange {
    std::size_t first = 1, last = 0;
};
std::optional<RowRange> ParseRowRange(std::string_view text);

}  // namespace velmot
