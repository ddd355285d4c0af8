#pragma once

namespace velmot {

// The part of a step whose message a failure shows: the one armed last.
enum class FailurePhase { Solve, Display, File };

}  // namespace velmot
