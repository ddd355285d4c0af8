#include "batch/csv_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/regular_file.h"

namespace velmot {
namespace {

// Opens the file for writing without waiting: a FIFO that no one reads fails at once instead of
// holding the run; one with a reader (a pipe to another program) is written as a file is.
std::FILE* OpenForWriting(const std::string& path) {
    const int fd = OpenWithoutWaiting(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return nullptr;
    std::FILE* file = nullptr;
    if (WaitFromNowOn(fd)) file = ::fdopen(fd, "wb");
    if (file == nullptr) ::close(fd);
    return file;
}

}  // namespace

CsvStream::CsvStream(std::string path, std::string version, std::string date)
    : path_(std::move(path)), version_(std::move(version)), date_(std::move(date)) {}

CsvStream::~CsvStream() {
    if (file_ != nullptr) std::fclose(file_);
}

void CsvStream::RunStarted(const RunState& s, Panel& panel) {
    // A second Start begins the file anew, as the window's export then covers the new run.
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    started_ = true;
    failed_ = false;
    rows_ = 0;
    whole_ = 0;
    buffered_ = 0;
    head_ = TakeRunHead(s, panel);
    // The buffer is there before the file is: no row finds an open file without it.
    if (buffer_ == nullptr)
        buffer_ = std::make_unique_for_overwrite<char[]>(kFlushBytes + kCsvRowRoom);
    file_ = OpenForWriting(path_);
    if (file_ == nullptr) {
        failed_ = true;
        return;
    }
    // The buffer here is the only one: what is flushed is on its way to the disk at once.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    // The head goes out at once, so that the file says what it holds from the run's start.
    const std::string head = CsvHead(head_, version_, date_);
    Put(head.data(), head.size());
}

void CsvStream::DisplayStepShown(const RunState& s, const Panel&) {
    if (file_ == nullptr) return;
    // The row is written in place in the buffer, which has room for one more whole row.
    char* const end =
        WriteCsvRow(head_, TakeRow(s, head_.twoCoordinates), buffer_.get() + buffered_);
    buffered_ = static_cast<std::size_t>(end - buffer_.get());
    ++rows_;
    if (buffered_ >= kFlushBytes) Flush();
}

void CsvStream::Put(const char* data, std::size_t size) {
    // When only a part got out (a full disk, a size limit), that part is taken back, so the file
    // ends on the last whole row as the run log ends on its last whole line; a pipe cannot take
    // back what it passed on.
    if (size > 0) {
        const std::size_t put = std::fwrite(data, 1, size, file_);
        if (put == size) {
            whole_ += static_cast<off_t>(put);
        } else {
            failed_ = true;
            if (put > 0) {
                int rc;
                do {
                    rc = ::ftruncate(::fileno(file_), whole_);
                } while (rc != 0 && errno == EINTR);
            }
        }
    }
    // A file that cannot take more takes nothing further: the run goes on without it.
    if (failed_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

void CsvStream::Flush() {
    Put(buffer_.get(), buffered_);
    buffered_ = 0;
}

bool CsvStream::Finish() {
    if (file_ != nullptr) {
        Flush();
        if (file_ != nullptr && std::fclose(file_) != 0) failed_ = true;
        file_ = nullptr;
    }
    return !failed_;
}

}  // namespace velmot
