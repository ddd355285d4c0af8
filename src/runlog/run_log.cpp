#include "runlog/run_log.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/failure.h"
#include "core/program_paths.h"
#include "files/regular_file.h"

namespace velmot {
namespace {

// The lines a record can take are far below this; a longer line given by a caller goes to
// the heap.
constexpr std::size_t kStackLine = 2048;

// Writes the whole of data in one call, or leaves the file as it was and fails. A line that
// is cut off (a full disk, a size limit) is taken back, so the log only ever grows by whole
// lines.
void WriteWhole(int fd, const char* data, std::size_t size) {
    ssize_t written;
    do {
        written = ::write(fd, data, size);
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(size)) return;
    if (written > 0) {
        // Appending leaves the offset at the end of what was written; the line began that
        // many bytes before it.
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end >= written) {
            int rc;
            do {
                rc = ::ftruncate(fd, end - written);
            } while (rc != 0 && errno == EINTR);
        }
    }
    Fail();
}

// Every writer of a log (the window, each batch run, in this process or another) holds the
// file's exclusive advisory lock from looking at its last byte until its line is written, so
// that no writer sees another's line half written (and ends it with an empty line), and taking
// back a cut line never cuts another's. A writer holds it for one write; one that is still held
// after kLockWait is held by something else, and the append fails rather than hold the window.
// A file system without such locks is appended to as it stands.
constexpr auto kLockWait = std::chrono::seconds(5);

void LockForAppend(int fd) {
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    // Another writer's line takes microseconds: the first tries only yield the processor,
    // later ones sleep ever longer, up to a millisecond.
    long pause = 0;
    for (int tries = 0;; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return;  // no locks here (ENOLCK, EOPNOTSUPP, ...)
        if (tries < 100) {
            ::sched_yield();
            continue;
        }
        if (std::chrono::steady_clock::now() >= until) Fail();
        pause = std::clamp(2 * pause, 10'000L, 1'000'000L);
        const timespec sleep{0, pause};
        ::nanosleep(&sleep, nullptr);
    }
}

// The number of characters, not bytes: a multi-byte separator counts as one character and is
// never cut in half.
std::size_t PrefixBytes(std::string_view text, std::size_t characters) {
    std::size_t i = 0, seen = 0;
    while (i < text.size()) {
        const bool start = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (start) {
            if (seen == characters) break;
            ++seen;
        }
        ++i;
    }
    return i;
}

}  // namespace

std::string RunLog::DefaultPath() {
    return LogPath();
}

void RunLog::AppendLogLine(std::string_view line) {
    // Read and write where it can, so that the last byte can be looked at. Never blocking: a
    // FIFO with no reader would hold the window in open() until one came; opening it this way
    // fails at once or succeeds, and then it is refused as no regular file.
    int fd = -1;
    if (noAccessTime_) {
        fd = OpenWithoutWaiting(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOATIME, 0644);
        if (fd < 0 && errno == EPERM) noAccessTime_ = false;
    }
    if (!noAccessTime_) fd = OpenWithoutWaiting(path_.c_str(), O_RDWR | O_APPEND | O_CREAT, 0644);
    // A log that may be written but not read is appended to as it stands.
    bool readable = fd >= 0;
    if (fd < 0 && errno == EACCES)
        fd = OpenWithoutWaiting(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) Fail();

    try {
        // Only a regular file (a link to one included) is a log: a device or a FIFO would take
        // the lines away or keep the window waiting.
        // Its size is looked at under the lock; closing the file releases it.
        LockForAppend(fd);
        struct stat st;
        if (!IsRegularFile(fd, st)) Fail();
        // A last line that another writer cut short is ended first, so that the new line
        // stands on its own. Only that one byte of the file is read.
        char last = '\n';
        if (readable && st.st_size > 0) {
            ssize_t got;
            do {
                got = ::pread(fd, &last, 1, st.st_size - 1);
            } while (got < 0 && errno == EINTR);
            if (got != 1) Fail();
        }
        const std::string_view lead = last == '\n' ? "" : "\r\n";

        // The line with its CR LF (and the end of a cut line) goes out in one write, so that
        // a failing write leaves no half line.
        char stack[kStackLine];
        std::string heap;
        char* data = stack;
        const std::size_t size = lead.size() + line.size() + 2;
        if (size > sizeof stack) {
            heap.resize(size);
            data = heap.data();
        }
        std::memcpy(data, lead.data(), lead.size());
        std::memcpy(data + lead.size(), line.data(), line.size());
        data[size - 2] = '\r';
        data[size - 1] = '\n';
        WriteWhole(fd, data, size);
    } catch (const Failure&) {
        ::close(fd);
        throw;
    }
    // On Linux the descriptor is released even when close is interrupted, so an interrupted
    // close is not repeated (that could close a descriptor opened meanwhile) and the line,
    // already written, stands.
    if (::close(fd) != 0 && errno != EINTR) Fail();
}

NumberText MakeTimeLabel(const RunState& s, const NumberLocale& locale) {
    const NumberText t = FormatReal(s.Tc, locale);
    const std::string_view text = t.view();
    // In exponent form with a two-digit exponent the last four characters are "E", its sign
    // and two digits: the mantissa is cut to six characters and the exponent kept.
    if (text.size() >= 4 && text[text.size() - 4] == 'E') {
        NumberText label;
        label.Append(text.substr(0, PrefixBytes(text, 6)));
        label.Append(' ');
        label.Append(text.substr(text.size() - 4));
        return label;
    }
    return FormatReal(Truncate(s.Tc * 10000) / 10000, locale);
}

void WriteRunHeader(const RunState& s, const NumberLocale& locale, RunLog& log) {
    LogLine line;
    line.Field("    P0= ", s.h, locale);
    line.Field("    m= ", s.m, locale);
    line.Field("    F0= ", s.F0, locale);
    line.Field("    w0= ", s.w0, locale);
    log.AppendLogLine(line.view());
}

std::optional<LogLine> DueStateRecord(RunState& s, const Panel& panel) {
    if (!panel.Ticked(Check2)) return std::nullopt;
    if (s.RecCount < s.NCfile) return std::nullopt;
    s.RecCount = 0;

    const NumberLocale& locale = panel.Locale();
    std::optional<LogLine> record(std::in_place);
    LogLine& line = *record;
    line.Append("T2=  ");
    line.Append(MakeTimeLabel(s, locale));
    if (panel.Selected(Option2)) {
        // Rf is the distance of the last derivative evaluation, not R of the readouts.
        line.Field("    R= ", s.Rf, locale);
        line.Field("    Ve= ", s.Ve, locale);
        line.Field("    Xe= ", s.Xe, locale);
        line.Field("    Ye= ", s.Ye, locale);
        line.Field("    VXe= ", s.VXe, locale);
        line.Field("    VYe= ", s.VYe, locale);
        line.Field("    FwX= ", s.Fw, locale);
        line.Field("    FkX= ", s.FkX, locale);
        line.Field("    FkY= ", s.FkY, locale);
    } else {
        line.Field("    Xe= ", s.Xe, locale);
        line.Field("    VXe= ", s.VXe, locale);
        line.Field("    FwX= ", s.Fw, locale);
        line.Field("    FkX= ", s.Fk, locale);
    }
    line.Field("    dEp= ", s.dEp, locale);
    line.Field("    dEk= ", s.dEk, locale);
    line.Field("    dE= ", s.dE, locale);
    return record;
}

}  // namespace velmot
