// A long run on the real window under the offscreen platform: the calculator's orbit with the
// Coulomb law, RK4, a display step on every step, "Запись" ticked and a record every 100 steps,
// stepped with the one-step button while the timer is stopped. Events are processed every 100
// steps, as the event loop would between ticks.
//
// Passes when no message was shown, the log holds the header and exactly one record per 100
// steps, every record has its labels in order and numbers that read back, and the resident
// memory after the whole run is that after the first 10^4 steps, within 1 MB.
//
//   window_soak [steps]     (10^6 by default; a multiple of 100, at least 10^4)
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "control/main_window.h"
#include "core/failure.h"
#include "core/number_text.h"
#include "support/temp_dir.h"

namespace {

using namespace velmot;

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int failures = 0;
void Fault(const std::string& what) {
    if (++failures <= 20) std::printf("FAULT: %s\n", what.c_str());
}

bool Reads(std::string_view text, const NumberLocale& locale) {
    try {
        ParseReal(text, locale);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

// The time label is a number, or a cut mantissa, a space and the exponent ("2.3456 E-17").
bool TimeLabelReads(std::string_view label, const NumberLocale& locale) {
    const std::size_t space = label.rfind(' ');
    if (space == std::string_view::npos) return Reads(label, locale);
    return Reads(label.substr(0, space), locale) &&
           Reads("1" + std::string(label.substr(space + 1)), locale);
}

// Checks one record of the two-coordinate mode: its labels in order, each followed by a number.
void CheckRecord(std::string_view line, const NumberLocale& locale, long number) {
    static const char* const kLabels[] = {
        "T2=  ",     "    R= ",   "    Ve= ",  "    Xe= ",  "    Ye= ",  "    VXe= ", "    VYe= ",
        "    FwX= ", "    FkX= ", "    FkY= ", "    dEp= ", "    dEk= ", "    dE= "};
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const std::string_view label = kLabels[i];
        if (line.compare(at, label.size(), label) != 0) {
            Fault("record " + std::to_string(number) + ": no label \"" + std::string(label) +
                  "\" in " + std::string(line));
            return;
        }
        at += label.size();
        const std::size_t end =
            i + 1 < std::size(kLabels) ? line.find(kLabels[i + 1], at) : line.size();
        if (end == std::string_view::npos) {
            Fault("record " + std::to_string(number) + " is cut: " + std::string(line));
            return;
        }
        const std::string_view value = line.substr(at, end - at);
        if (!(i == 0 ? TimeLabelReads(value, locale) : Reads(value, locale)))
            Fault("record " + std::to_string(number) + ": \"" + std::string(value) +
                  "\" does not read");
        at = end;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long steps = argc > 1 ? std::atol(argv[1]) : 1000000;
    constexpr long kEarly = 10000;
    if (steps < kEarly || steps % 100 != 0) {
        std::fprintf(stderr, "usage: window_soak [steps], a multiple of 100, at least %ld\n",
                     kEarly);
        return 2;
    }

    const testing::TempDir folder;
    const std::string logPath = folder.File("Velmot.dat");

    long early = 0, late = 0;
    double seconds = 0;
    std::vector<std::string> messages;
    NumberLocale locale;
    {
        MainWindow window(logPath);
        window.messageHook = [&](std::string_view m) { messages.emplace_back(m); };
        window.show();
        locale = window.Locale();
        auto button = [&](const char* name) { return window.findChild<QPushButton*>(name); };
        window.findChild<QRadioButton*>("Option2")->click();
        window.findChild<QRadioButton*>("Option10")->click();
        window.findChild<QCheckBox*>("Check2")->setChecked(true);
        window.findChild<QLineEdit*>("Text15")->setText("1");
        window.findChild<QLineEdit*>("Text17")->setText("100");
        button("Command7")->click();  // the orbit of the first Lyman line
        button("Command1")->click();  // Start
        button("Command2")->click();  // Stop: the steps come from the button alone
        QPushButton* oneStep = button("Command10");

        const auto begin = std::chrono::steady_clock::now();
        for (long i = 1; i <= steps; ++i) {
            oneStep->click();
            if (i % 100 == 0) QCoreApplication::processEvents();
            if (i == kEarly) early = ResidentKilobytes();
        }
        QCoreApplication::processEvents();
        late = ResidentKilobytes();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (window.timer().isActive()) Fault("the timer runs");
    }

    for (const std::string& m : messages) Fault("message: " + m);

    std::ifstream in(logPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long headers = 0, records = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            Fault("the log ends in a cut line");
            break;
        }
        const std::string_view line(bytes.data() + at, end - at);
        if (line.rfind("    P0= ", 0) == 0) {
            ++headers;
            if (records != 0) Fault("a header after the records");
        } else {
            CheckRecord(line, locale, ++records);
        }
        at = end + 2;
    }

    const long expected = steps / 100;
    if (headers != 1) Fault("headers: " + std::to_string(headers));
    if (records != expected)
        Fault("records: " + std::to_string(records) + ", expected " + std::to_string(expected));
    const long growth = late - early;
    if (growth > 1024 || growth < -1024)
        Fault("resident memory moved by " + std::to_string(growth) + " kB");

    std::printf(
        "soak: %ld steps in %.1f s (%.1f us a step), %ld records + %ld header, "
        "resident memory %ld kB after %ld steps, %ld kB after %ld (%+ld kB): %s\n",
        steps, seconds, seconds * 1e6 / static_cast<double>(steps), records, headers, early, kEarly,
        late, steps, growth, failures == 0 ? "passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}
