#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "core/run_observer.h"
#include "runlog/run_csv.h"

namespace velmot {

// The run's CSV, in the format of the window's export (runlog/run_csv.h), written as the
// run goes: the head at Start, a row at every display step, with no cap on the rows. The file
// is made at Start, so a run whose Start fails leaves none. Rows are gathered in a buffer that
// keeps its size and goes out about every kFlushBytes, so a row allocates nothing. A write that
// gets only a part of them out is taken back: the file always ends on a whole row.
class CsvStream : public RunObserver {
  public:
    // The kernel takes a large write into a new file's pages at a lower cost a byte than many
    // small ones: with 512 KiB in place of 64 KiB a run of the shipped hydrogen example with
    // --csv spends a quarter less time in the kernel, some 5 % of the whole run.
    static constexpr std::size_t kFlushBytes = 512 * 1024;

    CsvStream(std::string path, std::string version, std::string date);
    ~CsvStream() override;
    CsvStream(const CsvStream&) = delete;
    CsvStream& operator=(const CsvStream&) = delete;

    void RunStarted(const RunState& s, Panel& panel) override;
    void DisplayStepShown(const RunState& s, const Panel& panel) override;

    // Writes what is left and closes the file; whether every byte got out since Start (true
    // when there was no Start).
    bool Finish();
    std::size_t rows() const { return rows_; }

  private:
    // Writes `size` bytes that end on a whole row.
    void Put(const char* data, std::size_t size);
    void Flush();

    std::string path_, version_, date_;
    std::FILE* file_ = nullptr;
    RunHead head_;
    std::unique_ptr<char[]> buffer_;  // the rows not yet written
    std::size_t buffered_ = 0;
    std::size_t rows_ = 0;
    off_t whole_ = 0;  // the bytes of the file that end on a whole row
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace velmot
