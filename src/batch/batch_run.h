#pragma once
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "control/experiment.h"
#include "core/batch_panel.h"
#include "display/windowless_panel.h"
#include "runlog/run_log.h"
#include "setup/setup.h"

namespace velmot {

// The input and output boxes the window has, in the order of their numbers.
std::span<const Box> WindowBoxes();

// A message the window would have shown, with the step of the run at which it came: 0 for
// Start's, n for the n-th step after Start.
struct StepMessage {
    std::uint64_t step = 0;
    std::string text;
};

// A message on one line, as standard error and the tables give it: a message of several lines
// has them joined by one space, each without its leading blanks.
std::string OneLine(std::string_view text);

// The text with each control character written "\n", "\r", "\t" or "\xHH" (two hexadecimal
// digits), so that it stays on its line and holds none; every other byte as it is.
std::string ControlsEscaped(std::string_view text);

// A file's name on one line, as the answers give it: a backslash as "\\", a control character as
// "\n", "\r", "\t" or "\xHH" (two hexadecimal digits); every other byte as it is, so a name
// with neither shows exactly as given.
std::string OneLineName(std::string_view name);

// One experiment without a window: the window's handlers on a window-less panel whose pictures
// only check coordinates. It is loaded as the window loads, a set-up is put in as the window
// puts it in, Start is pressed, and every step is a tick of the window's timer. A step that
// fails stops the timer, and the run with it, as in the window.
class BatchRun {
  public:
    BatchRun(std::string logPath, const NumberLocale& locale);
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // The set-up, applied as the window applies a file it opens; false when the file has a
    // fault, whose message is then the first of messages().
    bool Load(const SetupReading& reading, std::string_view fileName);
    // Command1 "Начать".
    void Start();
    // Up to n steps, one a tick, while the timer runs. progress, when given, follows the steps
    // taken since Start (not at every step). Returns the steps taken.
    std::uint64_t Steps(std::uint64_t n, std::atomic<std::uint64_t>* progress = nullptr);

    bool running() const { return panel_.timerEnabled; }
    // Steps taken since Start.
    std::uint64_t step() const { return step_; }
    const std::vector<StepMessage>& messages() const { return messages_; }
    // Every box of the window as "TextN=text", one a line.
    std::string BoxLines() const;

    BatchPanel& panel() { return panel_; }
    Experiment& experiment() { return experiment_; }

  private:
    void TakeMessages();

    WindowlessPanel panel_;
    RunLog log_;
    Experiment experiment_;
    std::uint64_t step_ = 0;
    std::vector<StepMessage> messages_;
};

}  // namespace velmot
