// anim_components.h -- registers Animator and CameraShake (and the transform's
// animatable properties) by the names scene files use.
#pragma once

namespace gr {

void registerAnimComponents();

}  // namespace gr
