// bump_sounds.cpp -- which collision makes which sound.
#include "objects/bump_sounds.h"

#include "platform/core/transform.h"
#include "presentation/game_random.h"
#include "vocabulary/tags.h"

namespace game {
namespace {

// Chooses a collision's sound from two tags: the one this object had when created and the one of
// the object it hits. awake fixes blockName and the main audio source, start takes the child's
// source, and onCollisionEnter then picks a random bump, the special clip or silence.
bool isAnyOf(const std::string& tag, std::initializer_list<const std::string*> tags) {
  for (const std::string* t : tags)
    if (tag == *t) return true;
  return false;
}

}  // namespace

void BumpSounds::awake() {
  blockName = gameObject().tag();
  audioSource = gr::Handle<gr::AudioSource>(getComponent<gr::AudioSource>());
}

void BumpSounds::start() {
  childAudioSource.reset();  // a copy of a live object must not keep the original's
  // Without a child the handle stays empty and PlayMoveSound does nothing.
  if (transform().childCount() >= 1)
    childAudioSource = gr::Handle<gr::AudioSource>(transform().child(0)->gameObject().getComponent<gr::AudioSource>());
}

void BumpSounds::onCollisionEnter(const gr::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& other = collision.gameObject->tag();
  if (blockName == Tags::PLAYER) {
    if (other == Tags::NEUTRAL && collision.gameObject->getComponent<BumpSounds>()) PlayBumpClip();
  } else if (isAnyOf(blockName, {&Tags::NEUTRAL, &Tags::GLASS, &Tags::ENEMY})) {
    if (other == Tags::PLANE) PlayBumpClip();
  } else if (isAnyOf(blockName, {&Tags::DESTROYER, &Tags::DESTROYEMY})) {
    if (other == Tags::PLANE) {
      PlayBumpClip();
    } else if (isAnyOf(other, {&Tags::NEUTRAL, &Tags::ENEMY, &Tags::EXPLODE})) {
      if (gr::AudioSource* s = audioSource.get()) s->playOnce(specialClip);
    }
  }
}

void BumpSounds::PlayBumpClip() {
  // The upper bound is exclusive, so i is a valid index: with 4 clips it runs from 0 to 3, and 1,
  // 2 and 3 sound if the source is enabled.
  const int i = randomRange(0, static_cast<int>(bumpClips.size()));
  gr::AudioSource* s = audioSource.get();
  if (i != 0 && s && s->enabled()) s->playOnce(bumpClips[static_cast<std::size_t>(i)]);
}

void BumpSounds::PlayMoveSound() {
  if (gr::AudioSource* s = childAudioSource.get()) s->play();
}

}  // namespace game
