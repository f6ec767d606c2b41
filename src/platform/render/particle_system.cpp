// particle_system.cpp -- the component side of particle effects.
#include "platform/render/particle_system.h"

#include "platform/core/engine.h"
#include "platform/render/render_registry.h"

namespace gr {

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      effect(o.effect),
      playOnAwake(o.playOnAwake),
      shapeScale(o.shapeScale),
      simulationSpeed(o.simulationSpeed),
      useUnscaledTime(o.useUnscaledTime) {}

bool ParticleSystem::ensureEmitter() {
  if (!effect.effect) return false;
  if (!emitter_ || &emitter_->effect() != effect.effect) {
    // Each effect gets its own random sequence, in the order effects are first played.
    static std::uint32_t nextSeed = 1;
    emitter_.emplace(*effect.effect, nextSeed++ * 2654435761u);
  }
  return true;
}

void ParticleSystem::Play() {
  if (!ensureEmitter()) return;
  emitter_->setShapeScale(shapeScale);
  emitter_->play();
}

void ParticleSystem::Stop() {
  if (emitter_) emitter_->stop();
}

void ParticleSystem::setShapeScale(Vec3 scale) {
  shapeScale = scale;
  if (emitter_) emitter_->setShapeScale(scale);
}

void ParticleSystem::simulate(float dt) {
  if (!emitter_) return;
  emitter_->setShapeScale(shapeScale);
  emitter_->update(dt * simulationSpeed, transform().worldMatrix());
}

void ParticleSystem::collect(std::vector<ParticleInstance>& additive, std::vector<ParticleInstance>& alpha) const {
  if (!emitter_ || emitter_->particles().empty()) return;
  auto& out = emitter_->effect().blend == ParticleBlend::Additive ? additive : alpha;
  emitter_->collect(transform().worldMatrix(), out);
}

void ParticleSystem::onEnable() {
  if (auto* r = RenderRegistry::of(engine())) r->particleSystems.add(this);
  if (playOnAwake && !playedOnAwake_) {
    playedOnAwake_ = true;
    Play();
  } else if (playOnAwake && effect.effect && effect.effect->loop) {
    Play();  // a looping glow comes back when its object is switched on again
  }
}

void ParticleSystem::onDisable() {
  if (auto* r = RenderRegistry::of(engine())) r->particleSystems.remove(this);
  if (emitter_) emitter_.reset();  // an object switched off shows no leftovers when it comes back
}

}  // namespace gr
