#include "app/process_setup.h"

#include <csignal>

namespace velmot {

void SetUpProcess() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace velmot
