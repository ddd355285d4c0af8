#pragma once

namespace velmot::testing {

// How many times the process has allocated (operator new, in all its forms) so far. A binary
// that calls this counts every allocation; the difference around a piece of code shows whether
// it allocates.
long Allocations();

}  // namespace velmot::testing
