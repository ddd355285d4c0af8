#include "files/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace velmot {

int OpenWithoutWaiting(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool IsRegularFile(int fd, struct stat& st) {
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool WaitFromNowOn(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

int OpenRegularFile(const char* path, bool& notRegular) {
    notRegular = false;
    const int fd = OpenWithoutWaiting(path, O_RDONLY);
    if (fd < 0) return -1;
    struct stat st {};
    if (!IsRegularFile(fd, st)) {
        ::close(fd);
        notRegular = true;
        return -1;
    }
    return fd;
}

ReadFault ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes) {
    bool notRegular = false;
    const int fd = OpenRegularFile(path.c_str(), notRegular);
    if (fd < 0) return notRegular ? ReadFault::NotRegular : ReadFault::Unreadable;
    // One byte more than the limit tells a file that is too large without reading all of it.
    // The buffer grows as the file is read, so a large limit costs nothing for a small file.
    bytes.clear();
    std::size_t got = 0;
    while (got <= limit) {
        if (bytes.size() == got)
            bytes.resize(std::min(limit + 1, std::max<std::size_t>(got * 2, 65536)));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            bytes.clear();
            return ReadFault::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return ReadFault::None;
}

}  // namespace velmot
