// animated_property.cpp -- the property table and the transform's properties.
#include "platform/anim/animated_property.h"

#include <map>

#include "platform/core/transform.h"

namespace gr {

namespace {
// Keeps one process-wide table from property names to the functions that read and write them, and
// fills in the transform's own. Values travel as plain float arrays with one entry per component.
// The table is built on first use, and its entries are never removed or replaced, so a pointer
// from findAnimatedProperty() stays good while the table lives.
std::map<std::string, AnimatedProperty>& table() {
  static std::map<std::string, AnimatedProperty> t;
  return t;
}

// Captures the setter and getter as member function pointers, so one builder serves position,
// scale and angles. Both lambdas return true because they need nothing but the object's transform.
AnimatedProperty vec3Property(const std::string& name, void (Transform::*set)(Vec3), Vec3 (Transform::*get)() const) {
  return AnimatedProperty{.name = name,
                          .components = 3,
                          .set =
                              [set](GameObject& o, const float* v) {
                                (o.transform().*set)(Vec3(v[0], v[1], v[2]));
                                return true;
                              },
                          .get =
                              [get](const GameObject& o, float* v) {
                                const Vec3 p = (o.transform().*get)();
                                v[0] = p.x;
                                v[1] = p.y;
                                v[2] = p.z;
                                return true;
                              }};
}
}  // namespace

void registerAnimatedProperty(AnimatedProperty property) {
  const std::string name = property.name;
  // try_emplace leaves an existing entry alone: the first registration of a name wins, and
  // repeating it does not disturb pointers already handed out.
  table().try_emplace(name, std::move(property));
}

const AnimatedProperty* findAnimatedProperty(const std::string& name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

std::string animatedPropertyNames() {
  std::string s;
  // The map is sorted by key, so the names come out in the same order whatever the order of
  // registration.
  for (const auto& [name, p] : table()) s += (s.empty() ? "" : ", ") + name;
  return s;
}

void registerTransformProperties() {
  registerAnimatedProperty(
      vec3Property("Transform.localPosition", &Transform::setLocalPosition, &Transform::localPosition));
  registerAnimatedProperty(vec3Property("Transform.localScale", &Transform::setLocalScale, &Transform::localScale));
  registerAnimatedProperty(
      vec3Property("Transform.localEulerAngles", &Transform::setLocalEulerAngles, &Transform::localEulerAngles));
  registerAnimatedProperty(AnimatedProperty{.name = "GameObject.active",
                                            .components = 1,
                                            .set =
                                                [](GameObject& o, const float* v) {
                                                  // A track supplies floats, so the switch flips
                                                  // halfway: 0.49 is off, 0.5 is on.
                                                  const bool on = v[0] >= 0.5f;
                                                  // The animator writes its tracks every frame; this
                                                  // calls setActive() only when the state really
                                                  // changes.
                                                  if (o.activeSelf() != on) o.setActive(on);
                                                  return true;
                                                },
                                            .get =
                                                [](const GameObject& o, float* v) {
                                                  v[0] = o.activeSelf() ? 1.0f : 0.0f;
                                                  return true;
                                                }});
}

}  // namespace gr
