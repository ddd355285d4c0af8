#pragma once
// The rows of a run, one per display step since the last Start, kept for the window's CSV
// export (the format is in runlog/run_csv.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/panel.h"
#include "core/run_observer.h"
#include "core/run_state.h"
#include "runlog/run_csv.h"

namespace velmot {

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
    // Starts since the record was made: a reader that follows the rows sees a new run by it.
    std::uint64_t runs() const { return runs_; }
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
    std::uint64_t runs_ = 0;
    RunHead head_;
};

}  // namespace velmot
