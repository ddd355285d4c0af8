/*
 * Runs one experiment without a window, one timer tick a step, and turns texts into single lines
 * for output. Load, Start and Steps each hand over to the experiment and then move the panel's
 * waiting messages into messages_, stamped with the current step_. Steps takes no step while the
 * panel's timer is off, so a run ends when the timer is switched off.
 */
#include "batch/batch_run.h"

#include <array>

#include "control/setup_apply.h"
#include "core/controls.h"

namespace velmot {

// The boxes of the table of boxes (core/controls.h), which lists them in number order.
std::span<const Box> WindowBoxes() {
    static constexpr auto kBoxes = [] {
        std::array<Box, BoxRows().size()> boxes{};
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = BoxRows()[i].box;
        return boxes;
    }();
    return kBoxes;
}

std::string OneLine(std::string_view text) {
    std::string line;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        std::string_view part = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // The test keeps a space from opening the line: "a\r\n  b" gives "a b", while an empty
        // line between two others leaves two spaces.
        if (!line.empty()) line += ' ';
        line += part;
    }
    return line;
}

namespace {

void AppendEscaped(std::string& line, char c) {
    // Through unsigned char a byte of 0x80 or more, as in UTF-8 Cyrillic, is not taken for a
    // negative control code and passes unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
        line += "\\n";
    } else if (c == '\r') {
        line += "\\r";
    } else if (c == '\t') {
        line += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
        constexpr char kHex[] = "0123456789ABCDEF";
        line += "\\x";
        line += kHex[byte >> 4];
        line += kHex[byte & 0xF];
    } else {
        line += c;
    }
}

}  // namespace

std::string ControlsEscaped(std::string_view text) {
    std::string line;
    for (const char c : text) AppendEscaped(line, c);
    return line;
}

std::string OneLineName(std::string_view name) {
    std::string line;
    for (const char c : name) {
        // Doubling the backslash keeps a typed \n in a name apart from a real line break.
        if (c == '\\')
            line += "\\\\";
        else
            AppendEscaped(line, c);
    }
    return line;
}

BatchRun::BatchRun(std::string logPath, const NumberLocale& locale)
    : log_(std::move(logPath)), experiment_(panel_, log_) {
    // As the window is made: its locale first, the Coulomb law greyed, then its load.
    panel_.SetLocale(locale);
    panel_.SetEnabled(Option10, false);
    experiment_.Load();
}

bool BatchRun::Load(const SetupReading& reading, std::string_view fileName) {
    const bool loaded = LoadSetup(reading, fileName, panel_, experiment_);
    TakeMessages();
    return loaded;
}

void BatchRun::Start() {
    // Zeroed first, so that the messages Start raises carry step 0.
    step_ = 0;
    experiment_.Start();
    TakeMessages();
}

std::uint64_t BatchRun::Steps(std::uint64_t n, std::atomic<std::uint64_t>* progress, double until) {
    // Progress is told every few thousand steps: often enough for a bar, rare enough to cost
    // nothing.
    constexpr std::uint64_t kProgressEvery = 4096;
    std::uint64_t taken = 0;
    // The time is tested before the tick, so a run already at until takes no step.
    while (taken < n && panel_.timerEnabled && experiment_.state.T.value() < until) {
        experiment_.Tick();
        ++taken;
        // Counted before the messages are taken: one raised by the n-th tick carries n.
        ++step_;
        if (panel_.messages.size() != 0) [[unlikely]]
            TakeMessages();
        if (progress != nullptr && taken % kProgressEvery == 0)
            progress->store(step_, std::memory_order_relaxed);
    }
    // Covers the steps since the last multiple of 4096: a first call of 5000 steps stores 4096 on
    // the way and 5000 here.
    if (progress != nullptr) progress->store(step_, std::memory_order_relaxed);
    return taken;
}

void BatchRun::TakeMessages() {
    for (std::string& text : panel_.messages) messages_.push_back({step_, std::move(text)});
    panel_.messages.clear();
}

std::string BatchRun::BoxLines() const {
    std::string lines;
    for (const Box box : WindowBoxes()) {
        lines += "Text" + std::to_string(int(box)) + "=";
        lines += panel_.Text(box);
        lines += '\n';
    }
    return lines;
}

}  // namespace velmot
