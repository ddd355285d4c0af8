#pragma once
// Opening files without waiting. A FIFO without a reader or writer, or a device, would hold the
// window in open() or read() until someone came; opened without blocking it answers at once,
// and a caller that wants a file (the run log, a set-up, an example) keeps only a regular one.
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace velmot {

// open() with O_NONBLOCK, O_CLOEXEC and O_NOCTTY added to `flags` (no controlling terminal is
// taken on when the name leads to one), repeated when interrupted. The descriptor, or -1 with
// errno as open() left it.
int OpenWithoutWaiting(const char* path, int flags, mode_t mode = 0666);

// Whether the open descriptor is that of a regular file (a link to one included); `st` holds
// its status then.
bool IsRegularFile(int fd, struct stat& st);

// Writes to the descriptor wait again as a file's do (a pipe with a slow reader is waited on
// once it has been opened). False when the flag cannot be changed.
bool WaitFromNowOn(int fd);

// Opens a file for reading without waiting. The descriptor when the name is that of a regular
// file (or a link to one), else -1 with `notRegular` telling a file that opened but is no
// regular file from one that did not open.
int OpenRegularFile(const char* path, bool& notRegular);

// Reads a regular file (path in UTF-8) without waiting on anything else; at most limit + 1 bytes,
// so that a file over the limit shows as one. What is wrong, if anything.
enum class ReadFault { None, NotRegular, Unreadable };
ReadFault ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes);

}  // namespace velmot
