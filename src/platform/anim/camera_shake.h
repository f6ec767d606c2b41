// camera_shake.h -- shakes a camera: one shake that dies away, or continuous shaking
// until switched off, with presets set in scene data.
//
// The shake moves the camera's transform by a small smooth offset (and optionally a
// roll) and takes exactly that offset back afterwards, so whatever else moves the
// camera keeps control of it. The camera is `target` if set, else a Camera on this
// object or its children, else the main camera (the one the renderer draws from),
// else the object tagged "MainCamera".
// Offsets are pseudo-random but deterministic, so headless runs repeat. Shakes run on
// game time (they freeze with the game) unless `unscaledTime` is set.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/handle.h"

namespace gr {

struct ShakePreset {
  std::string name;
  float amplitude = 0.25f;  // world units at full strength
  float frequency = 18.0f;  // how fast the offset wanders, cycles per second
  float duration = 0.45f;   // one shake; continuous shaking ignores it
  float roll = 0.0f;        // degrees of roll at full strength
};

template <>
struct FieldCodec<ShakePreset> {
  static void read(const nlohmann::json& j, ShakePreset& out, LoadContext& ctx);
  static void remap(ShakePreset&, const CloneMap&) {}
};

// Built in: "Bump", "Explosion", "Rumble", "Earthquake".
const ShakePreset* builtInShakePreset(const std::string& name);

class CameraShake : public Component {
 public:
  Handle<GameObject> target;
  std::string preset;  // a name from `presets` or the built-ins; empty: the fields below
  float amplitude = 0.25f;
  float frequency = 18.0f;
  float duration = 0.45f;
  float roll = 0.0f;
  std::vector<ShakePreset> presets;
  bool continuous = false;  // shaking from the start until switched off
  bool unscaledTime = false;

  void Shake();  // one shake with the chosen preset
  void ShakeWith(const std::string& presetName);
  void StartShaking();  // continuous, until StopShaking
  void StopShaking();
  void SetContinuous(bool on) { on ? StartShaking() : StopShaking(); }
  bool isShaking() const;
  Vec3 currentOffset() const { return applied_; }

 protected:
  void start() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  struct Active {
    ShakePreset preset;
    float age = 0.0f;
    bool endless = false;
    float seed = 0.0f;
  };
  ShakePreset chosen() const;
  bool findPreset(const std::string& name, ShakePreset& out) const;
  GameObject* camera();
  void restore();

  std::vector<Active> active_;
  Handle<GameObject> applyTo_;
  Vec3 applied_{0.0f};
  float appliedRoll_ = 0.0f;
  std::uint64_t writtenVersion_ = 0;
  float seedCounter_ = 0.0f;
};

}  // namespace gr
