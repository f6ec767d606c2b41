// particle_holder.h -- the level's one player of pooled particle effects: callers name
// a kind (see ParticleKind) and a place, and the oldest copy of that kind is stopped
// if still running, moved there and started again.
//
// Invariant: no effect object is made or destroyed during play; the 8 x 5 copies are
// made once, by CreateParticles, when the ball first runs.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/template_ref.h"
#include "presentation/particle_pool.h"

namespace gr {
class GameObject;
}

namespace game {

class ParticleHolder : public gr::Component {
 public:
  std::vector<gr::TemplateRef> effects;      // the eight templates, in kind order 0..7
  std::optional<ParticlePool> particlePool;  // absent until CreateParticles

  static constexpr int kCopiesPerKind = 5;

  void CreateParticles();
  // Sized: the effect's emission shape is scaled to `size` (a block's local scale).
  void playParticle(int particleType, gr::Vec3 particlePos, gr::Vec3 size);
  // Rotated: the effect takes the rotation `rot`.
  void playParticle(int particleType, gr::Vec3 particlePos, gr::Quat rot);
  // At a place, and made a child of `isParent` (keeping its world position) when one
  // is given; a parent, once given, stays for every later use of that copy.
  void playParticle(int particleType, gr::Vec3 particlePos, gr::GameObject* isParent);

 private:
  // The copy to play, already stopped; null when there is none.
  gr::ParticleSystem* takeStopped(int particleType);
};

}  // namespace game
