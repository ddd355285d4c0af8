#pragma once
#include <cstring>
#include <type_traits>

#include "core/real.h"

namespace velmot {

// The steppers and the derivative functions read the run state's arrays two components at a
// time, [1] with [2] and so on. A read that spans two separate 8-byte stores cannot take its
// value from them in flight and waits until both have reached the cache, a stall on the chain
// from one evaluation to the next; so each such pair is written by one 16-byte store.
static_assert(std::is_trivially_copyable_v<Real>);

// A vector of two, so that the compiler cannot split the store again.
using RealPair = double __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void StorePair(Real& first, double a, double b) {
    const RealPair pair = {a, b};
    std::memcpy(static_cast<void*>(&first), &pair, sizeof pair);
}

}  // namespace velmot
