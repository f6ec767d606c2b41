// anim_components.cpp -- the animation folder's registrations.
#include "platform/anim/anim_components.h"

#include "platform/anim/animated_property.h"
#include "platform/anim/animator.h"
#include "platform/anim/camera_shake.h"
#include "platform/core/reflection.h"

namespace gr {

// Makes the animation folder usable by name: the transform's properties go into the property
// table, then Animator and CameraShake are registered with their fields and methods.
void registerAnimComponents() {
  registerTransformProperties();
  // The strings are what scene files refer to, so changing one breaks scenes that use it, while
  // the C++ member behind it can be renamed. Clip events also look methods up by registered name,
  // so they can call only those listed for a component.
  registerComponent<Animator>("Animator")
      .field("controller", &Animator::controller)
      .field("updateMode", &Animator::updateMode)
      .field("speed", &Animator::speed)
      .method("SetTrigger", &Animator::setTrigger)
      .method("ResetTrigger", &Animator::resetTrigger)
      .method("Play", &Animator::play);
  registerComponent<CameraShake>("CameraShake")
      .field("target", &CameraShake::target)
      .field("preset", &CameraShake::preset)
      .field("amplitude", &CameraShake::amplitude)
      .field("frequency", &CameraShake::frequency)
      .field("duration", &CameraShake::duration)
      .field("roll", &CameraShake::roll)
      .field("presets", &CameraShake::presets)
      .field("continuous", &CameraShake::continuous)
      .field("unscaledTime", &CameraShake::unscaledTime)
      .method("Shake", &CameraShake::Shake)
      .method("ShakeWith", &CameraShake::ShakeWith)
      .method("StartShaking", &CameraShake::StartShaking)
      .method("StopShaking", &CameraShake::StopShaking)
      .method("SetContinuous", &CameraShake::SetContinuous);
}

}  // namespace gr
