#pragma once
#include <string>
#include <string_view>

#include "core/failure_phase.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// The append-only run log. Every line is opened, appended with CR LF and closed on its own, so
// the file is closed between lines and each line is on disk when its step ends.
class RunLog {
  public:
    explicit RunLog(std::string path) : path_(std::move(path)) {}
    // "Velmot.dat" in the folder of the running executable, symbolic links resolved; empty (so
    // that every append fails) when the executable cannot be found.
    static std::string DefaultPath();

    const std::string& path() const { return path_; }
    // Appends the line and CR LF in one write, creating the file when missing; when the file's
    // last line was cut short by another writer, CR LF goes first. Fails when the file cannot be
    // opened, written or closed, and at once when it is no regular file (a FIFO, a device): it
    // never waits. A line cut short is taken back first, so the file only grows by whole lines.
    void AppendLogLine(std::string_view line);

  private:
    std::string path_;
};

// The time label of a state record, from Tc.
NumberText MakeTimeLabel(const RunState& s, const NumberLocale& locale);
// Start's last action: step, mass and external force of the new run.
void WriteRunHeader(const RunState& s, const NumberLocale& locale, RunLog& log);
// Display steps: with "Запись" ticked and NCfile steps since the last record, resets RecCount,
// builds the record of the present mode, arms the file phase and appends it.
void WriteStateRecord(RunState& s, Panel& panel, RunLog& log, FailurePhase& phase);

}  // namespace velmot
