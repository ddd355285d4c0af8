#pragma once

namespace velmot {

// What the program sets up for its process before anything else. A write past the file-size
// limit (RLIMIT_FSIZE) then fails with EFBIG, which the run log reports like any failing write,
// instead of raising SIGXFSZ, which would end the program without a word; and a write into a pipe
// whose reader has gone (a CSV piped into another program) fails with EPIPE instead of raising
// SIGPIPE, so the run goes on and says that the file could not be written. The allocator keeps
// its bound for giving freed memory back (KeepTheAllocatorsTrimThreshold), so that what a
// method study's threads free goes back to the system.
void SetUpProcess();

}  // namespace velmot
