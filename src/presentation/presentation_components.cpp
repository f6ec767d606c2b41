// presentation_components.cpp -- every component of the presentation folder, with the
// fields scenes set and the operations called by name.
#include "presentation/presentation_components.h"

#include "platform/anim/animator.h"
#include "platform/core/reflection.h"
#include "presentation/level_changer.h"
#include "presentation/music_and_skybox.h"
#include "presentation/particle_holder.h"
#include "presentation/random_particle_rotation.h"
#include "presentation/rotation.h"

namespace game {

// Ties the names used by scenes and by calls by name to the C++ classes, their fields and their
// methods. The strings are the lookup keys, so changing one here cuts off whatever still uses the
// old name. registerPresentationComponents ends with registerLevelChanger, which can also be
// called by itself.
void registerPresentationComponents() {
  gr::registerComponent<ParticleHolder>("ParticleHolder")
      .field("effects", &ParticleHolder::effects)
      .method("CreateParticles", &ParticleHolder::CreateParticles);
  gr::registerComponent<RandomParticleRotation>("RandomParticleRotation")
      .field("x", &RandomParticleRotation::x)
      .field("y", &RandomParticleRotation::y)
      .field("z", &RandomParticleRotation::z);
  // rotation schedules its tick with the string "rotate", so the method name registered here and
  // that string have to stay the same.
  gr::registerComponent<rotation>("rotation")
      .field("xRotation", &rotation::xRotation)
      .field("yRotation", &rotation::yRotation)
      .field("zRotation", &rotation::zRotation)
      .method("clickOn", &rotation::clickOn)
      .method("clickOff", &rotation::clickOff)
      .method("rotate", &rotation::rotate);
  // The cast picks the overload without arguments, as the bare name would be ambiguous.
  // audioSource is not listed because awake takes it from the object itself.
  gr::registerComponent<MusicAndSkybox>("MusicAndSkybox")
      .field("skyboxes", &MusicAndSkybox::skyboxes)
      .method("SetMusicAndSkybox", static_cast<void (MusicAndSkybox::*)()>(&MusicAndSkybox::SetMusicAndSkybox));
  registerLevelChanger();
}

// The cast on FadeToLevel settles which overload is registered: the one taking a single string.
// These registrations stay in this function because the access to private members is granted to it
// by name.
void registerLevelChanger() {
  gr::registerComponent<LevelChanger>("LevelChanger")
      .field("duration", &LevelChanger::duration)
      .field("titleText", &LevelChanger::titleText)
      .field("animator", &LevelChanger::animator)
      .field("FadeRate", &LevelChanger::FadeRate)
      .method("FadeToLevel", static_cast<void (LevelChanger::*)(const std::string&)>(&LevelChanger::FadeToLevel))
      .method("Fade", &LevelChanger::Fade)
      .method("OnfadeComplete", &LevelChanger::OnfadeComplete)
      .method("FadeMusic", &LevelChanger::FadeMusic)
      .method("FadeInMusic", &LevelChanger::FadeInMusic);
}

}  // namespace game
