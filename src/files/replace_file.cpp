#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>

#include "core/messages.h"
#include "files/file_messages.h"

namespace velmot {
namespace {

// Whether the name is the same bytes after a round trip through text. Qt takes file names as
// text, so a name that is not UTF-8 (an old KOI8-R one given on the command line) would be
// written under another name, its bad bytes turned into U+FFFD.
bool QtCanName(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The file that a name stands for: the name itself, or where its chain of symbolic links ends,
// each link read by its bytes (a link may name a file that is not there yet: it is made there,
// as a shell's ">" makes it). None for a chain that does not end.
std::optional<std::filesystem::path> FollowLinks(const std::string& path) {
    std::filesystem::path target(path);
    std::error_code error;
    for (int hops = 0; hops < 40; ++hops) {
        if (!std::filesystem::is_symlink(target, error)) return target;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) return std::nullopt;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return std::nullopt;
}

// A new file in the folder that has no name until it is linked in, so that a run killed on the
// way leaves nothing behind; or, where the file system makes no such file, one under a hidden
// name beside the target. Returns the descriptor, and the name when it has one.
int OpenUnnamed(const std::filesystem::path& target, std::string& named) {
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    // Made as any new file is (0666 less the umask); an old file's permissions are kept.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::random_device random;
    std::string hidden = ".";  // built by appends: GCC 12 warns falsely (-Wrestrict) of "." + s
    hidden += target.filename().string();
    hidden += ".velmot-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = (folder / hidden).string() + std::to_string(random());
        const int made = ::open(named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (made >= 0 || errno != EEXIST) return made;
    }
    return -1;
}

// Gives the unnamed file the target's name: linked in under a hidden name and renamed over the
// target (linkat cannot replace a file); the hidden name lives only between the two calls.
bool LinkIn(int fd, const std::filesystem::path& target) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST) return false;
    std::random_device random;
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".velmot-";
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = (folder / hidden).string() + std::to_string(random());
        if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (::rename(name.c_str(), target.c_str()) == 0) return true;
        ::unlink(name.c_str());
        return false;
    }
    return false;
}

// Gives the new file that replaces an old one the old one's permissions (set-id bits included)
// and, where the writer may, its owner and group, as a shell's ">" writing into it would leave
// them. The owner goes first: a change of owner clears the set-id bits.
bool KeepModeAndOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The replacement QSaveFile makes, done by the name's bytes for a name Qt cannot hold: a new
// file in the target's folder, written whole and synced, then put in its place. A folder, a
// device, a FIFO or a file that cannot be written is not replaced.
bool WriteByName(const std::filesystem::path& target,
                 const std::function<bool(const PutBytes&)>& write) {
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;
    // A file its owner made read-only is not written over, as QSaveFile does not: the rename
    // would.
    if (exists && ::access(target.c_str(), W_OK) != 0) return false;
    std::string named;
    const int fd = OpenUnnamed(target, named);
    if (fd < 0) return false;
    bool written = !exists || KeepModeAndOwner(fd, st);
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
    if (named.empty()) {
        written = written && LinkIn(fd, target);
        return ::close(fd) == 0 && written;
    }
    written = ::close(fd) == 0 && written;
    written = written && ::rename(named.c_str(), target.c_str()) == 0;
    if (!written) ::unlink(named.c_str());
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
    // QSaveFile gives the new file the old one's permissions as Qt reads them, which for the
    // superuser hold the right to write a read-only file and never the set-id bits, and leaves
    // it the writer's: the old file's own are given instead.
    struct stat old {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    if (!OpenForReplacing(file)) return false;
    if (exists && !KeepModeAndOwner(file.handle(), old)) {
        file.cancelWriting();
        return false;
    }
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
    // A link is followed here, by its bytes, for either way of writing: Qt would turn a target
    // that is not UTF-8 into another name, and follow a dangling link where the bytes would not.
    const std::optional<std::filesystem::path> target = FollowLinks(path);
    if (!target) return false;
    const std::string name = target->string();
    if (!QtCanName(name)) return WriteByName(*target, write);
    return ReplaceFile(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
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
