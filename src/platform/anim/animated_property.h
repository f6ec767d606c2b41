// animated_property.h -- the properties an animation track can drive, by name.
//
// A property reads and writes 1 to 4 floats on an object ("Transform.localScale" is
// 3, "CanvasGroup.alpha" is 1, "Graphic.color" is 4). Each engine folder registers
// the properties of its own components (the UI registers its alphas and colours), so
// the animator knows nothing of them. Registration is process-wide and idempotent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace gr {

struct AnimatedProperty {
  std::string name;
  int components = 1;
  // False when the object lacks what the property lives on.
  std::function<bool(GameObject&, const float*)> set;
  std::function<bool(const GameObject&, float*)> get;
};

void registerAnimatedProperty(AnimatedProperty property);
const AnimatedProperty* findAnimatedProperty(const std::string& name);
std::string animatedPropertyNames();  // for error messages

// A property of the first component of type T on the object.
template <class T>
void registerAnimatedComponentProperty(const std::string& name, int components,
                                       std::function<void(T&, const float*)> set,
                                       std::function<void(const T&, float*)> get) {
  registerAnimatedProperty(AnimatedProperty{.name = name,
                                            .components = components,
                                            .set =
                                                [set](GameObject& o, const float* v) {
                                                  T* c = o.getComponent<T>();
                                                  if (c) set(*c, v);
                                                  return c != nullptr;
                                                },
                                            .get =
                                                [get](const GameObject& o, float* v) {
                                                  const T* c = o.getComponent<T>();
                                                  if (c) get(*c, v);
                                                  return c != nullptr;
                                                }});
}

// Transform.localPosition, Transform.localScale, Transform.localEulerAngles, GameObject.active.
void registerTransformProperties();

}  // namespace gr
