// particle_pool.h -- ready-made copies of the eight pooled particle effects, handed
// out in turn.
//
// Invariant: each kind's array is a ring of `particleAmount` copies: element 0 is the
// copy handed out next, the last element the one handed out most recently. Every
// request of a kind 0..7 advances that ring by one; other kinds change nothing. The
// copies are objects of the level scene; the pool only refers to them.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/template_ref.h"

namespace gr {
class Engine;
class ParticleSystem;
}  // namespace gr

namespace game {

// Particle kinds: the index of a holder's template and of the pool's ring.
enum ParticleKind : int {
  kConsumeParticle = 0,     // a consumer block eats a block
  kTNTParticle = 1,         // a TNT box explodes (sized)
  kTeleParticle = 2,        // a teleport, or the ball sent back to its start
  kGemParticle = 3,         // a gem is collected, at the gem
  kGlassParticle = 4,       // glass shatters (sized)
  kDestroyemyParticle = 5,  // a block of death eats a block
  kCollectGemParticle = 6,  // a gem or gold gem is collected, following the ball
  kJumpParticle = 7,        // the ball jumps
};
inline constexpr int kParticleKindCount = 8;

class ParticlePool {
 public:
  using Ring = std::vector<gr::Handle<gr::ParticleSystem>>;

  int particleAmount = 0;
  Ring ConsumeParticle;
  Ring TNTParticle;
  Ring TeleParticle;
  Ring GemParticle;
  Ring GlassParticle;
  Ring DestroyemyParticle;
  Ring CollectGemParticle;
  Ring JumpParticle;

  // Copies every template `amount` times at the world origin, unrotated, in the order
  // kind 0 copy 0, kind 1 copy 0, ..., kind 7 copy 0, kind 0 copy 1, ...
  ParticlePool(gr::Engine& engine, const gr::TemplateRef& consume, const gr::TemplateRef& tnt,
               const gr::TemplateRef& tele, const gr::TemplateRef& gem, const gr::TemplateRef& glass,
               const gr::TemplateRef& destroyemy, const gr::TemplateRef& collectGem, const gr::TemplateRef& jump,
               int amount);

  // The copy of that kind to use now (null when it no longer exists, or for a kind
  // outside 0..7); the ring moves on.
  gr::ParticleSystem* getAvailabeParticle(int particleType);
  // Moves element 0 of the kind's ring to the end.
  void shiftUp(int particleType);
  int getAmount() const { return particleAmount; }

  // The ring of a kind; null outside 0..7.
  Ring* ring(int particleType);
};

}  // namespace game
