// particle_pool.cpp -- building the rings and handing copies out.
#include "presentation/particle_pool.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

namespace game {

// Builds one ring of copies per particle kind and hands them out in rotation, so a copy comes
// round again only after the others of its kind. Construction, hand-out and shifting all reach the
// arrays through ring(), the one map from kind number to array. A number it does not know gives
// null, which getAvailabeParticle passes on and shiftUp ignores.
ParticlePool::ParticlePool(gr::Engine& engine, const gr::TemplateRef& consume, const gr::TemplateRef& tnt,
                           const gr::TemplateRef& tele, const gr::TemplateRef& gem, const gr::TemplateRef& glass,
                           const gr::TemplateRef& destroyemy, const gr::TemplateRef& collectGem,
                           const gr::TemplateRef& jump, int amount)
    : particleAmount(amount) {
  // The order must match ParticleKind, since one index below picks both the template and the ring:
  // entry 3 is the gem template and fills GemParticle.
  const std::array<const gr::TemplateRef*, kParticleKindCount> templates = {&consume, &tnt,        &tele,       &gem,
                                                                            &glass,   &destroyemy, &collectGem, &jump};
  // A negative amount would become a huge size when cast, so it counts as 0; the rings are then
  // empty and every request gets null.
  const std::size_t n = amount > 0 ? static_cast<std::size_t>(amount) : 0;
  for (int kind = 0; kind < kParticleKindCount; ++kind) ring(kind)->resize(n);
  for (std::size_t i = 0; i < n; ++i)
    for (int kind = 0; kind < kParticleKindCount; ++kind) {
      gr::GameObject* copy = engine.instantiate(*templates[static_cast<std::size_t>(kind)], gr::Vec3(0.0f),
                                                gr::Quat(1.0f, 0.0f, 0.0f, 0.0f));
      (*ring(kind))[i] = gr::Handle<gr::ParticleSystem>(copy ? copy->getComponent<gr::ParticleSystem>() : nullptr);
    }
}

ParticlePool::Ring* ParticlePool::ring(int particleType) {
  switch (particleType) {
    case kConsumeParticle:
      return &ConsumeParticle;
    case kTNTParticle:
      return &TNTParticle;
    case kTeleParticle:
      return &TeleParticle;
    case kGemParticle:
      return &GemParticle;
    case kGlassParticle:
      return &GlassParticle;
    case kDestroyemyParticle:
      return &DestroyemyParticle;
    case kCollectGemParticle:
      return &CollectGemParticle;
    case kJumpParticle:
      return &JumpParticle;
    default:
      return nullptr;
  }
}

gr::ParticleSystem* ParticlePool::getAvailabeParticle(int particleType) {
  Ring* r = ring(particleType);
  if (!r || r->empty()) return nullptr;
  // Read before the shift, which moves this handle to the back. The ring advances even if the copy
  // no longer exists, so the next request tries another one.
  gr::ParticleSystem* taken = r->front().get();
  shiftUp(particleType);
  return taken;
}

void ParticlePool::shiftUp(int particleType) {
  // The empty test keeps begin() + 1 in range. Copies A B C D E become B C D E A.
  if (Ring* r = ring(particleType); r && !r->empty()) std::rotate(r->begin(), r->begin() + 1, r->end());
}

}  // namespace game
