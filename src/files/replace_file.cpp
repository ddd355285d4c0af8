#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/messages.h"

namespace velmot {
namespace {

// Whether the name is the same bytes after a round trip through text. Qt takes file names as
// text, so a name that is not UTF-8 (an old KOI8-R one given on the command line) would be
// written under another name, its bad bytes turned into U+FFFD.
bool QtCanName(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The replacement QSaveFile makes, done by the name's bytes for a name Qt cannot hold: a new
// file beside the target, written whole and synced, then renamed over it. A link to a regular
// file is written through; a folder, a device, a FIFO or a file that cannot be written is not
// replaced.
bool WriteByName(const std::string& path, const std::function<bool(const PutBytes&)>& write) {
    std::error_code error;
    std::filesystem::path target(path);
    if (std::filesystem::is_symlink(target, error)) {
        target = std::filesystem::canonical(target, error);
        if (error) return false;
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;
    // A file its owner made read-only is not written over, as QSaveFile does not: the rename
    // would.
    if (exists && ::access(target.c_str(), W_OK) != 0) return false;
    // Built by appends: GCC 12 at -O3 warns (-Wrestrict, falsely) of "." + string.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".velmot-";
    const std::string stem = (target.parent_path() / hidden).string();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = stem + std::to_string(::getpid()) + "-" + std::to_string(std::rand());
        // Made as any new file is (0666 less the umask); an old file's permissions are kept.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool written = !exists || ::fchmod(fd, st.st_mode & 07777) == 0;
    written = written && write([fd](std::string_view bytes) {
                  for (std::size_t done = 0; done < bytes.size();) {
                      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                      if (n < 0 && errno == EINTR) continue;
                      if (n <= 0) return false;
                      done += static_cast<std::size_t>(n);
                  }
                  return true;
              });
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    written = written && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) ::unlink(temporary.c_str());
    return written;
}

// Opens the file for a write that replaces it only when committed whole.
bool OpenForReplacing(QSaveFile& file) {
    const QFileInfo target(file.fileName());
    if (target.exists() && !target.isFile()) return false;
    return file.open(QIODevice::WriteOnly);
}

}  // namespace

bool ReplaceFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!OpenForReplacing(file)) return false;
    // The last of the bytes wait in the device's buffer: QSaveFile's commit writes them out
    // but takes no note of a failure then (a full disk, a file-size limit) and would put the cut
    // file in place of the old one. Flushed here, such a failure is seen.
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReplaceFileByName(const std::string& path, const std::function<bool(const PutBytes&)>& write) {
    if (!QtCanName(path)) return WriteByName(path, write);
    return ReplaceFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())),
                       [&write](QIODevice& file) {
                           return write([&file](std::string_view bytes) {
                               return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                                      static_cast<qint64>(bytes.size());
                           });
                       });
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFileByName(path, [bytes](const PutBytes& put) { return put(bytes); });
}

std::string WriteFailedMessage(std::string_view fileName) {
    return FillMessage(kWriteFailedMessage, {fileName});
}

}  // namespace velmot
