#pragma once
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/panel.h"
#include "core/run_state.h"

namespace velmot {

// The append-only run log. Every line is opened, appended with CR LF and closed on its own, so
// the file is closed between lines and each line is on disk when its step ends.
class RunLog {
  public:
    explicit RunLog(std::string path) : path_(std::move(path)) {}
    // The program's run log, decided once per process: "Velmot.dat" beside the running
    // executable where its folder can be written, else in the user's state folder
    // (see LogPath()).
    static std::string DefaultPath();

    const std::string& path() const { return path_; }
    // Appends the line and CR LF in one write, creating the file when missing; when the file's
    // last line was cut short by another writer, CR LF goes first. Fails when the file cannot be
    // opened, written or closed, and at once when it is no regular file (a FIFO, a device): it
    // never waits for a reader. A line cut short is taken back first, so the file only grows by
    // whole lines. Every writer holds the file's lock from looking at its last byte until its
    // line is written, so two programs appending to one log never see each other's half line;
    // a lock that another program keeps for seconds fails the append.
    void AppendLogLine(std::string_view line);

  private:
    std::string path_;
    // Whether the log is opened with O_NOATIME: looking at its last byte then leaves its access
    // time alone, an update that made up a fifth of a record's cost. Only the file's owner may
    // ask for that; for another's log the first refusal turns it off.
    bool noAccessTime_ = true;
};

// A log line assembled on the stack, so that a state record costs no allocation on the step
// path. The longest record is thirteen labels of at most ten bytes and thirteen number texts of
// at most 80 bytes; the buffer holds that with room to spare and never overruns.
class LogLine {
  public:
    void Append(std::string_view s) {
        const std::size_t n = s.size() < sizeof data_ - size_ ? s.size() : sizeof data_ - size_;
        std::memcpy(data_ + size_, s.data(), n);
        size_ += n;
    }
    // A label and the number that follows it at once.
    void Field(std::string_view label, Real value, const NumberLocale& locale) {
        Append(label);
        Append(FormatReal(value, locale));
    }
    std::string_view view() const { return {data_, size_}; }

  private:
    char data_[1536];
    std::size_t size_ = 0;
};

// The time label of a state record, from Tc.
NumberText MakeTimeLabel(const RunState& s, const NumberLocale& locale);
// Start's last action: step, mass and external force of the new run.
void WriteRunHeader(const RunState& s, const NumberLocale& locale, RunLog& log);
// Display steps: with "Запись" ticked and NCfile steps since the last record, resets RecCount
// and gives the state record of the present mode, for the caller to append; otherwise nothing.
std::optional<LogLine> DueStateRecord(RunState& s, const Panel& panel);

}  // namespace velmot
