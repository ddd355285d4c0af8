/*
 * Sets process-wide signal handling and allocator behaviour at startup.
 */
#include "app/process_setup.h"

#include <csignal>

#include "core/work_pool.h"

namespace velmot {

void SetUpProcess() {
    // Ignored signals stay ignored across exec.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    KeepTheAllocatorsTrimThreshold();
}

}  // namespace velmot
