#include "control/run_record.h"

#include <new>
#include <string>

namespace velmot {

// The vector starts with null blocks only. capacity_ is computed from blocks_, which therefore has
// to stay declared before it.
RunRecord::RunRecord(std::size_t blocks)
    : blocks_(blocks == 0 ? 1 : blocks), capacity_(blocks_.size() * kBlockRows) {}

void RunRecord::RunStarted(const RunState& s, Panel& panel) {
    head_ = TakeRunHead(s, panel);
    started_ = true;
    ++runs_;
    methodChanged_ = false;
    first_ = 0;
    next_ = 0;
    size_ = 0;
    dropped_ = 0;
}

void RunRecord::DisplayStepShown(const RunState& s, const Panel& panel) {
    if (!started_) return;  // steps before any Start belong to no run
    // A full ring loses a whole block at once, so first_ stays a multiple of kBlockRows. With two
    // blocks, first_ goes from 0 to 4096, then back to 0, and each time 4096 rows are added to
    // dropped_.
    if (size_ == capacity_) {
        first_ = first_ + kBlockRows == capacity_ ? 0 : first_ + kBlockRows;
        size_ -= kBlockRows;
        dropped_ += kBlockRows;
    }
    Block& block = blocks_[next_ / kBlockRows];
    // Blocks fill in order, so a missing one is met only at its first row, while next_ is a
    // multiple of kBlockRows.
    if (!block) {
        block.reset(new (std::nothrow) RunRow[kBlockRows]);
        if (!block) {
            // No memory for another block: the record keeps as many rows as it has room for.
            capacity_ = next_;
            next_ = 0;
            if (capacity_ == 0) {
                ++dropped_;
                return;
            }
            // The smaller ring is now exactly full, so this second call drops the oldest block and
            // writes into memory that already exists; it does not recurse again.
            DisplayStepShown(s, panel);
            return;
        }
    }
    // The columns are those of the mode at Start, and so are the quantities in them.
    block[next_ % kBlockRows] = TakeRow(s, head_.twoCoordinates);
    next_ = next_ + 1 == capacity_ ? 0 : next_ + 1;
    ++size_;
    // Once set, this stays set until the next Start, even if the box is switched back.
    if (panel.Ticked(Check1) != head_.euler) methodChanged_ = true;
}

// Needs i < size(). One subtraction is enough to wrap: with capacity 8192, first_ 4096 and i 5000,
// position 9096 becomes 904.
const RunRow& RunRecord::row(std::size_t i) const {
    std::size_t at = first_ + i;
    if (at >= capacity_) at -= capacity_;
    return blocks_[at / kBlockRows][at % kBlockRows];
}

bool RunRecord::WriteCsv(std::string_view version, std::string_view date,
                         const std::function<bool(std::string_view)>& sink) const {
    std::string piece = CsvHead(head_, version, date, dropped_, methodChanged_);
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t i = 0; i < size_; ++i) {
        AppendCsvRow(piece, head_, row(i));
        if (piece.size() >= kPiece) {
            if (!sink(piece)) return false;
            piece.clear();
        }
    }
    // Sends the rest, or the head alone when there are no rows. The piece can be empty if the last
    // row just filled one, so a sink must accept that.
    return sink(piece);
}

}  // namespace velmot
