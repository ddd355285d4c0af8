/*
 * Turns a failed guard into a stateless exception that unwinds its caller.
 */
#include "core/failure.h"

namespace velmot {

[[gnu::cold, gnu::noinline]] void Fail() {
    throw Failure();
}

}  // namespace velmot
