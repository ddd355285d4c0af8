#include "files/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace velmot
