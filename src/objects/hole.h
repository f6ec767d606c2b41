// hole.h -- a wandering hole in the floor. Whatever tagged, physics-driven object fits
// through it loses its collider, drops through the floor by gravity until it has
// fallen its own height, and then gets its collider back, below the level.
//
// Invariants: the hole's size is set once, when it is created, and never changes; it
// wanders inside a square of side `movementRadius` around its parent's position.
// `solidifyAlt` exists once per hole: a later swallow moves the threshold of every fall
// still under way in that hole.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace gr {
class AudioSource;
class Collider;
class SphereCollider;
}  // namespace gr

namespace game::Blocks {

class Hole : public gr::Component {
 public:
  float changePositionEvery = 4.0f;  // seconds between two picks of a destination
  float holeSize = 6.0f;             // x and z scale, and the bound of the swallow rule
  float movementRadius = 5.0f;       // side of the square wander area
  float movementSpeed = 5.0f;        // units per second toward the destination
  gr::Vec3 destination{0.0f};        // the world origin until the first pick
  gr::Vec3 parentPosition{0.0f};
  gr::Vec3 colliderBoundsSize{0.0f};  // of the most recently swallowed collider
  gr::Handle<gr::GameObject> player;
  gr::Handle<gr::SphereCollider> playerSphere;
  gr::AudioClip fallClip;  // the clip of the second audio source
  float solidifyAlt = 0.0f;
  gr::Handle<gr::AudioSource> audioSource;  // the first audio source; the fall plays on it

  void SetSizeOfHole();
  void Move();
  gr::Routine FallThroughHole(gr::Handle<gr::Collider> other);

  // Whether an object of that local scale passes: two of its three sides at most `size`.
  static bool Fits(gr::Vec3 localScale, float size);
  // The tags a hole never swallows.
  static bool IsIgnoredTag(const std::string& tag);

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(gr::Collider& other) override;

 private:
  // The collider a fall switches: the ball's sphere for the ball, else the one that entered.
  gr::Collider* colliderToSwitch(gr::Collider& entered) const;
};

}  // namespace game::Blocks
