// A CSV row as the writer forms it against the same row put together number by number from the
// standard library's 17-digit text: random rows of both kinds, with the values a run meets
// beside random bit patterns, so that each kind of number meets every column and neighbour.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "runlog/run_csv.h"

namespace velmot {
namespace {

std::string Reference(const RunHead& head, const RunRow& row) {
    std::string text;
    const auto append = [&text](double v) {
        char digits[40];
        text.append(
            digits,
            std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 17).ptr);
    };
    const char* separator = "";
    for (RowField f : CsvColumns(head.twoCoordinates)) {
        text += separator;
        append(row[f]);
        separator = ",";
    }
    text += ',';
    const double ratio = row[kRowDE] / head.E0;
    if (head.E0 != 0 && std::isfinite(ratio)) append(ratio);
    return text + "\r\n";
}

// A finite value: random bits, or one of the kinds a run's columns hold.
double RandomValue(std::mt19937_64& random) {
    switch (random() % 8) {
        case 0:
            return random() % 2 ? 0.0 : -0.0;
        case 1:
            return std::ldexp(static_cast<double>(random() % 1000000), -1074);  // subnormal
        case 2:
            return static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000);
        case 3:
            return std::ldexp(1.0, static_cast<int>(random() % 2000) - 1000);
        case 4: {  // the decades of a run's quantities, either sign
            const double mantissa = 1 + 9 * std::ldexp(static_cast<double>(random() >> 11), -53);
            const double v = mantissa * std::pow(10.0, static_cast<int>(random() % 81) - 40);
            return random() % 2 ? v : -v;
        }
        default: {
            double v;
            do v = std::bit_cast<double>(random());
            while (!std::isfinite(v));
            return v;
        }
    }
}

TEST(RunCsv, RowsAreTheLibrarysNumbersInTheirColumns) {
    std::mt19937_64 random(35);
    int failures = 0;
    for (int i = 0; i < 20000; ++i) {
        RunHead head;
        head.twoCoordinates = i % 2 == 0;
        // E0 of 0 leaves the ratio empty, a tiny one against a large dE makes it infinite.
        head.E0 = i % 5 == 0 ? 0.0 : i % 5 == 1 ? 1e-300 : RandomValue(random);
        RunRow row;
        for (double& v : row) v = RandomValue(random);
        const std::string expected = Reference(head, row);
        char buffer[kCsvRowRoom];
        const std::string_view written(buffer, WriteCsvRow(head, row, buffer) - buffer);
        std::string appended = "before";
        AppendCsvRow(appended, head, row);
        if ((written != expected || appended != "before" + expected) && failures++ < 10)
            ADD_FAILURE() << "row " << i << " written as " << written << " instead of " << expected;
    }
}

}  // namespace
}  // namespace velmot
