#pragma once
#include <exception>

namespace velmot {

// The program's single failure. Conversions, guarded arithmetic and the drawing surfaces throw
// it; only the handlers (Start, the step cycle, the calculator) catch it and show a message.
class Failure : public std::exception {
  public:
    const char* what() const noexcept override { return "velmot failure"; }
};

// Out of line and cold, so that each guard on the step path is one compare and a rarely taken
// branch.
[[noreturn]] void Fail();

}  // namespace velmot
