// audio_source_extensions.h -- graceful starts and ends of sounds: volume fades and
// one-off sounds that outlive the object they belong to.
//
// Invariant: fades move the volume by one unit per second of game time, one step per
// frame, whatever duration the caller passes; a fade runs on the audio source's host
// (the first game component on the source's object) and starting one stops every
// routine that host was running, so at most one fade runs per host.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace game {

struct AudioSourceExtensions {
  AudioSourceExtensions() = delete;

  // `duration` is accepted for the callers' sake and changes nothing.
  static void FadeOut(gr::AudioSource& a, float duration);
  static void FadeIn(gr::AudioSource& a, float duration);
  // The routines behind them; they end early when the source goes away.
  static gr::Routine FadeOutCore(gr::Handle<gr::AudioSource> a, float duration);
  static gr::Routine FadeInCore(gr::Handle<gr::AudioSource> a, float duration);
  // Plays the source's own clip once, detaches the source's object from its parent
  // (so the caller can destroy the parent now) and removes the object when the clip
  // is over.
  static void PlayAfterDestroy(gr::AudioSource& audioSource);

  // The component that runs the fades of `a`: the first component of the game's own
  // code on a's object; the source itself when the object carries none.
  static gr::Component& FadeHost(gr::AudioSource& a);
};

}  // namespace game
