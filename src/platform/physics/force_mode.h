// force_mode.h -- how a force or torque handed to a rigid body is applied.
//
//   Force           a continuous force (newtons) over the next physics step: dv = F/m * dt
//   Acceleration    the same, ignoring mass: dv = a * dt
//   Impulse         an instant change of momentum: dv = J/m, now
//   VelocityChange  an instant change of velocity, ignoring mass: dv = v, now
// The numbers are those scene data and tools use.
#pragma once

namespace gr {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

}  // namespace gr
