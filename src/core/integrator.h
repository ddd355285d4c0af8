#pragma once
#include <concepts>
#include <memory>
#include <type_traits>

#include "core/run_state.h"

namespace velmot {

// The system a stepper advances: one evaluation of the equations of motion at Y and Tc, which
// fills Dif (and leaves its by-products, the forces and the geometry, in the run state). A
// reference to any callable taking the run state; it owns nothing, so the callable must outlive
// the step.
class DerivativeFunction;
template <typename F>
concept Equations =
    std::invocable<F&, RunState&> && !std::same_as<std::remove_cv_t<F>, DerivativeFunction>;

class DerivativeFunction {
  public:
    template <Equations F>
    DerivativeFunction(F& f)
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* object, RunState& s) { (*static_cast<F*>(object))(s); }) {}

    void operator()(RunState& s) const { call_(object_, s); }

  private:
    void* object_;
    void (*call_)(void*, RunState&);
};

// Each advances Y by one step of h, evaluating the system it is handed: Euler's method once,
// RK4 four times. Both move Tc through the stage times but leave T alone. After a failure
// nothing is restored: Y may hold a partly formed stage state.
void EulerStep(RunState& s, DerivativeFunction evaluate);
void Rk4Step(RunState& s, DerivativeFunction evaluate);

}  // namespace velmot
