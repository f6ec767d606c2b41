// explode_block.h -- a glass block (tag "Glass") that shatters when hit hard enough,
// and a TNT box (tag "Explode") that shatters the same way and then explodes: every
// physics body in its radius is thrown, glass in range breaks whatever its health, and
// TNT in range goes off at once, depth first, in the same frame.
//
// Invariants: a block breaks on a collision whose relative speed is strictly greater
// than `health`, and such a collision earns the explode-block prize; a block broken by
// a blast earns nothing. For its first `kSettleSeconds` of game time a block is
// settling where it was placed (a stack drops onto itself by the little gaps between
// its boxes) and no collision breaks it; a box dropped from higher lands later. A
// block that has broken is not broken again by a collision before it is gone.
// `exploded` is set before a blast pushes anything, so a chain never comes back to a
// box that has already gone off.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class CameraShake;
}

namespace game {

class Ball;
class BumpSounds;
class ParticleHolder;

class ExplodeBlock : public gr::Component {
 public:
  int health = 4;        // the impact speed the block withstands
  float radius = 5.0f;   // of the blast
  float power = 400.0f;  // blast force at the centre
  float pushUp = 1.0f;   // upward modifier of the blast
  bool exploded = false;
  gr::Handle<ParticleHolder> particleHolder;
  gr::Handle<BumpSounds> bumpSounds;
  gr::Handle<Ball> ball;
  gr::Handle<gr::CameraShake> cameraShake;

  bool Exploded() const { return exploded; }
  void Exploded(bool value) { exploded = value; }

  // Breaks the block now: its last sound, its particles, the blast of a TNT box.
  void RunExplosion();
  void ExplodeEffect();

  // Tags whose bodies a blast leaves alone.
  static bool IsSparedByBlasts(const std::string& tag);

  // Falls shorter than this (about 0.8 m from rest) are a block settling, not an impact.
  static constexpr double kSettleSeconds = 0.4;

 protected:
  void start() override;
  void onCollisionEnter(const gr::Collision& collision) override;

 private:
  double settledAt_ = 0.0;  // game time from which collisions can break the block
};

}  // namespace game
