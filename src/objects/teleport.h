// teleport.h -- a blue teleport volume paired with a green exit elsewhere in the level:
// whatever enters with a BumpSounds (the ball, blocks, TNT) is moved to the exit at
// once, keeping its velocity and spin, with the exit's sound and a burst. After the
// ball is teleported, the planes are re-checked for its new height half a second
// (game time) later.
//
// Invariants: holes, the camera target, untagged objects and giant chasers are never
// moved; each object is handled once per physics step, so a ball entering with its
// solid and its trigger collider at once is teleported (and its planes re-checked)
// once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace gr {
class AudioSource;
}

namespace game {

class Ball;
class ParticleHolder;

class Teleport : public gr::Component {
 public:
  gr::Handle<gr::GameObject> teleTo;        // the exit: destination and sound
  gr::Handle<gr::AudioSource> audioSource;  // on the exit
  gr::Handle<Ball> ball;
  gr::Handle<ParticleHolder> particleHolder;

  static constexpr float kPlaneCheckDelay = 0.5f;

  gr::Routine HeightAfterTele();

  // Tags a teleport never moves.
  static bool IsStayingTag(const std::string& tag);

 protected:
  void awake() override;
  void start() override;
  void onTriggerEnter(gr::Collider& other) override;

 private:
  // The last object handled and the physics step it was handled in.
  gr::Handle<gr::GameObject> lastEntered_;
  std::uint64_t lastStep_ = 0;
};

}  // namespace game
