// particle_system.h -- the ParticleSystem component: plays a particle effect from
// content/particles/ at its object.
//
// Play() starts the effect from its beginning (also while it is playing); Stop()
// ends emission and lets live particles finish. isPlaying() is true from Play()
// until Stop(), or until a non-looping effect has emitted everything and its last
// particle has died. The emission shape is scaled by `shapeScale` (a TNT or glass
// burst takes its block's size). The render subsystem advances effects on game
// time after the late-frame hooks; switching the object off clears its particles.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/registry_list.h"
#include "platform/render/render_fields.h"

namespace gr {

class ParticleSystem : public Component {
 public:
  ParticleEffectRef effect;
  bool playOnAwake = true;
  Vec3 shapeScale{1.0f};
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);  // copies the settings, not the live particles

  void Play();
  void Stop();
  bool isPlaying() const { return emitter_ && emitter_->isPlaying(); }
  void setShapeScale(Vec3 scale);
  std::size_t particleCount() const { return emitter_ ? emitter_->particles().size() : 0; }

  // Engine side: one step of the simulation, and the particles to draw.
  void simulate(float dt);
  void collect(std::vector<ParticleInstance>& additive, std::vector<ParticleInstance>& alpha) const;

  RegistrySlot registrySlot;  // where the render registry holds it while enabled

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool ensureEmitter();
  std::optional<ParticleEmitter> emitter_;
  bool playedOnAwake_ = false;
};

}  // namespace gr
