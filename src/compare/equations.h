#pragma once
#include <optional>

#include "core/batch_panel.h"
#include "core/methods.h"
#include "core/panel.h"
#include "core/real.h"
#include "core/run_state.h"

namespace velmot {

// The equations every method of the comparison integrates: the window's derivative functions
// with the force laws the set-up selects. In one coordinate with «Лоренц» ticked the window
// changes the mass only on its display steps; here the mass follows the speed at every
// evaluation, as it does in two coordinates, so that every method meets one differential
// equation and shows its own order. The set-up is a window-less panel, whose reads in the
// derivative functions are bound when they are compiled.
class StudyEquations {
  public:
    explicit StudyEquations(const BatchPanel& setup);
    void operator()(RunState& s) const;

    // Whether an acceleration depends on the velocity (through the Lorentz mass).
    bool velocityDependent() const { return lorentz_; }

  private:
    const BatchPanel& setup_;
    bool lorentz_;
    bool massFollowsSpeed_;
};

// The total energy of the state: the kinetic energy with the mass the equations use (the
// proton's too when it moves) plus the potential energy of the restoring force that the
// equations apply (for the Coulomb law that of kqq, the force's own constant).
Real Energy(const RunState& s, const Panel& setup);

// In two coordinates, the angular momentum of the point about the proton: the mass the
// equations use times (R × the velocity relative to the proton). Conserved by a central force.
Real AngularMomentum(const RunState& s, const Panel& setup);

// Whether energy is conserved by the equations: no external force and a constant mass.
bool ConservesEnergy(const RunState& s, const Panel& setup);

// The modified (shadow) energy that a symplectic method keeps on the linear spring without
// external force or Lorentz mass, exactly conserved by the method's map on it, so that what
// moves it is rounding alone: for velocity Verlet m·v²/2 + (1 − h²·k/(4m))·k·x²/2, for
// semi-implicit Euler m·v²/2 + k·x²/2 − h·k·x·v/2 (Hairer, Lubich and Wanner, ch. IX). Plain
// arithmetic; empty where the set-up is not that spring or the method keeps no such energy.
std::optional<double> ShadowEnergy(Method method, double h, const RunState& s, const Panel& setup);

// The exact motion of one coordinate without the Lorentz mass: free motion under the
// constant, sine or cosine force, or the linear spring without external force.
class ExactMotion {
  public:
    // The exact motion of the run that Start has prepared, when there is one.
    static std::optional<ExactMotion> Find(const RunState& start, const Panel& setup);
    // Position and velocity at time t (plain arithmetic; the values may be infinite for
    // extreme inputs, which the comparison treats as no exact value).
    void At(double t, double& x, double& v) const;

  private:
    enum class Kind { Free, Spring };
    enum class Force { None, Constant, Sine, Cosine };
    Kind kind_ = Kind::Free;
    Force force_ = Force::None;
    double x0_ = 0, v0_ = 0, accel_ = 0, w0_ = 0, omega_ = 0;
};

// The time of one revolution of the orbit, or one period of the spring, where the set-up has
// one: the linear law, or the Coulomb law on a bound orbit without external force or Lorentz
// mass; in two coordinates with the proton recoiling, of the relative motion with the reduced
// mass m·mp/(m+mp). Empty otherwise.
std::optional<double> NaturalPeriod(const RunState& start, const Panel& setup);

}  // namespace velmot
