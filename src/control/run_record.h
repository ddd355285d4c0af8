#pragma once
// The rows of a run, one per display step since the last Start, and their CSV.
//
// The CSV: comment lines starting with "# " (the run's set-up as a set-up file holds it, the
// method, the program's version, the date, and a note when the oldest rows had to go), then a
// header row of column names with units, then one row per display step. Numbers have 17
// significant digits and a full stop whatever the locale; lines end in CR LF (RFC 4180).
// Columns, one coordinate:  T, Xe, VXe, R, V, mc, Fw, FkX, dEp, dEk, dE, dE/E0
// Columns, two coordinates: T, Xe, Ye, VXe, VYe, Xp, Yp, VXp, VYp, R, V, mc, Fw, FkX, FkY,
//                           dEp, dEk, dE, dE/E0
// T is the time of the state shown (the T readout); E0 is the run's initial total energy, and
// dE/E0 is left empty when E0 is 0.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/panel.h"
#include "core/run_state.h"
#include "setup/setup.h"

namespace velmot {

// Told of every successful Start, as the run's timer is enabled, and of every display step
// once its readouts are written. It may read the panel, never change it.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void RunStarted(const RunState& s, Panel& panel) = 0;
    virtual void DisplayStepShown(const RunState& s, const Panel& panel) = 0;
};

// The quantities of a display step, in this order.
enum RowField : int {
    kRowT,
    kRowXe,
    kRowYe,
    kRowVXe,
    kRowVYe,
    kRowXp,
    kRowYp,
    kRowVXp,
    kRowVYp,
    kRowR,
    kRowV,
    kRowMc,
    kRowFw,
    kRowFkX,
    kRowFkY,
    kRowDEp,
    kRowDEk,
    kRowDE,
    kRowFields
};
using RunRow = std::array<double, kRowFields>;

// The row of the present display step; in one coordinate V is the signed VXe and FkX the
// signed Fk, as the readouts show them. A run whose mode is switched on the way keeps the
// quantities of the mode it started in.
RunRow TakeRow(const RunState& s, bool twoCoordinates);

// What a run's CSV says about the run as a whole, taken at Start.
struct RunHead {
    Setup setup;  // the window as Start read it
    bool twoCoordinates = false;
    bool euler = false;
    double E0 = 0;  // initial total energy: Ek0 and the potential energy at R0 of the law chosen
};
RunHead TakeRunHead(const RunState& s, Panel& panel);

// The comment lines and the header row. `dropped` rows at the start of the run are missing,
// `methodChanged` says "Эйлер" was switched during the run.
std::string CsvHead(const RunHead& head, std::string_view version, std::string_view date,
                    std::size_t dropped = 0, bool methodChanged = false);
// Appends one row, CR LF included.
void AppendCsvRow(std::string& out, const RunHead& head, const RunRow& row);

// The rows of the run since the last Start, kept as binary doubles in blocks that are
// allocated as the run first needs them and reused by the following runs. Beyond the capacity
// the oldest block of rows goes; so it does when the system has no memory for another block.
class RunRecord : public RunObserver {
  public:
    static constexpr std::size_t kBlockRows = 4096;
    // 256 blocks: 1 048 576 display steps, 144 MiB when full.
    static constexpr std::size_t kDefaultBlocks = 256;

    explicit RunRecord(std::size_t blocks = kDefaultBlocks);

    void RunStarted(const RunState& s, Panel& panel) override;
    void DisplayStepShown(const RunState& s, const Panel& panel) override;

    bool started() const { return started_; }
    const RunHead& head() const { return head_; }
    std::size_t size() const { return size_; }
    std::size_t dropped() const { return dropped_; }
    bool methodChanged() const { return methodChanged_; }
    // The i-th row kept, 0 the oldest.
    const RunRow& row(std::size_t i) const;

    // The whole CSV, handed to the sink in pieces of about a megabyte; stops at the first
    // piece the sink refuses and returns false then.
    bool WriteCsv(std::string_view version, std::string_view date,
                  const std::function<bool(std::string_view)>& sink) const;

  private:
    using Block = std::unique_ptr<RunRow[]>;

    std::vector<Block> blocks_;
    std::size_t capacity_;   // rows, a whole number of blocks
    std::size_t first_ = 0;  // position of the oldest row, in rows from the first block
    std::size_t next_ = 0;   // position of the next row
    std::size_t size_ = 0;
    std::size_t dropped_ = 0;
    bool started_ = false;
    bool methodChanged_ = false;
    RunHead head_;
};

}  // namespace velmot
