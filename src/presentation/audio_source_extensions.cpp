// audio_source_extensions.cpp -- the fades and the sound that survives its object.
#include "presentation/audio_source_extensions.h"

#include <cstring>
#include <typeinfo>

#include "platform/core/engine.h"

namespace game {
namespace {

// A fade-out ends once the volume is down to this level. The float threshold is
// widened to double so that a source set to 0.001 counts as already faded.
constexpr double kFadeOutFloor = static_cast<double>(0.001f);

// Classes of the game's own code live in namespace `game` (Itanium mangling: "N4game").
bool isGameComponent(const gr::Component& c) {
  const char* mangled = typeid(c).name();
  return std::strncmp(mangled, "N4game", 6) == 0;
}

}  // namespace

gr::Component& AudioSourceExtensions::FadeHost(gr::AudioSource& a) {
  for (const auto& c : a.gameObject().components())
    if (isGameComponent(*c)) return *c;
  return a;
}

void AudioSourceExtensions::FadeOut(gr::AudioSource& a, float duration) {
  gr::Component& host = FadeHost(a);
  host.stopAllRoutines();
  host.startRoutine(FadeOutCore(gr::Handle<gr::AudioSource>(&a), duration));
}

void AudioSourceExtensions::FadeIn(gr::AudioSource& a, float duration) {
  gr::Component& host = FadeHost(a);
  host.stopAllRoutines();
  host.startRoutine(FadeInCore(gr::Handle<gr::AudioSource>(&a), duration));
}

gr::Routine AudioSourceExtensions::FadeOutCore(gr::Handle<gr::AudioSource> a, float /*duration*/) {
  for (;;) {
    gr::AudioSource* source = a.get();
    if (!source || !(static_cast<double>(static_cast<float>(source->volume)) > kFadeOutFloor)) co_return;
    source->volume -= source->time().deltaTime;
    co_await gr::endOfFrame();
  }
}

gr::Routine AudioSourceExtensions::FadeInCore(gr::Handle<gr::AudioSource> a, float /*duration*/) {
  for (;;) {
    gr::AudioSource* source = a.get();
    if (!source || !(static_cast<float>(source->volume) < 1.0f)) co_return;
    source->volume += source->time().deltaTime;
    co_await gr::endOfFrame();
  }
}

void AudioSourceExtensions::PlayAfterDestroy(gr::AudioSource& audioSource) {
  audioSource.playOnce();
  gr::GameObject& object = audioSource.gameObject();
  object.transform().setParent(nullptr, true);
  audioSource.engine().destroy(object, static_cast<float>(audioSource.clipLength()));
}

}  // namespace game
