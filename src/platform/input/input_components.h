// input_components.h -- registers the on-screen controls (TouchJoystick,
// TouchButton, TouchInputBridge) and makes the input registry for the app.
#pragma once

#include <memory>

namespace gr {

class Subsystem;

void registerInputComponents();
std::unique_ptr<Subsystem> makeInputSubsystem();

}  // namespace gr
