// The settings controller: volumes reach the mixer in decibels, the pause and its
// lock, the controls' side, and ball skins attached to the ball.
#include <cmath>

#include <gtest/gtest.h>

#include "../presentation/content_audio.h"
#include "level/ball.h"
#include "level/level_components.h"
#include "menus/menus_components.h"
#include "menus/settings_controller.h"
#include "platform/anim/anim_components.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input_components.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_joystick.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_components.h"
#include "test_engine.h"

namespace game::test {
namespace {

// Runs the settings controller in a small scene with an in-memory preference store and a headless
// audio engine, without the game's own content. The scene holds what the controller works on: a
// ball, a set of controls with an animator, a joystick and a jump button, and the names of two
// skins that are registered as templates. Tests store a preference or call the controller, then
// read the effect back from the mixer, the screen corners, the animator or the object tree.
// SetUpControls has to run before the tests that move or fade the controls.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Settings", "components": [{"type": "SettingsController", "balls": ["Skin A", "Skin B"]}]},
  {"name": "Ball", "tag": "Player", "position": [2, 1, 3], "components": [{"type": "Ball", "enabled": false}]},
  {"name": "Controls", "tag": "Controls", "components": [{"type": "Animator", "controller": {
      "parameters": {"FadeController": "bool"}, "start": "Shown",
      "clips": {"Shown": {"length": 0}, "Faded": {"length": 0}},
      "transitions": [{"from": "Shown", "to": "Faded", "when": {"FadeController": true}}]}}],
    "children": [
      {"name": "Pause Button"},
      {"name": "Jump Button", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-150, 150]},
        {"type": "TouchButton"}]},
      {"name": "Joystick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [180, 180]},
        {"type": "TouchJoystick"}]}
    ]}
]})";

// SetUp works in a fixed order: component types and skin templates first, then the store and the
// audio, and the scene last, so that what it creates finds all of them in place.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gr::registerAudioComponents();
    gr::registerAnimComponents();
    gr::registerUiComponents();
    gr::registerInputComponents();
    registerLevelComponents();
    registerMenusComponents();
    // The names match the scene's "balls" list, and the tag is what the skin test searches by.
    for (const char* skin : {"Skin A", "Skin B"})
      t.addTemplate(skin, std::string(R"({"name": ")") + skin + R"(", "tag": "Skin"})");
    t->setService<gr::PrefsStore>(prefs.get());
    audio = &addHeadlessAudio(t.engine());
    ASSERT_TRUE(t.loadSceneText(kLevel, "Test Level"));
    t.step();
    settings = t->findObjectOfType<SettingsController>();
    ASSERT_NE(settings, nullptr);
  }
  // An unknown parameter gives NaN, which fails every EXPECT_NEAR, so a misspelt name cannot pass
  // unnoticed.
  float mixer(const char* parameter) const { return audio->parameter(parameter).value_or(NAN); }
  gr::ScreenCorner cornerOf(const char* child) {
    return t->find(std::string("Controls/") + child)->getComponent<gr::RectTransform>()->corner();
  }

  // Declared before the engine and therefore destroyed after it. The engine is given only a raw
  // pointer to the store, so this order must stay.
  std::unique_ptr<gr::PrefsStore> prefs = gr::PrefsStore::openInMemory();
  gr::test::TestEngine t;
  gr::AudioEngine* audio = nullptr;
  // Not owned; it points at the component in the loaded scene and is looked up again for each
  // test.
  SettingsController* settings = nullptr;
};

TEST_F(SettingsTest, StoredVolumesReachTheMixerInDecibels) {
  struct Case {
    const char* what;
    float music;  // NAN: not stored
    float sound;
    float musicDb;
    float soundDb;
  };
  // The mixer value is 20 * log10(factor): 0.1 gives -20 dB and 0.01 gives -40 dB. The fresh
  // install row pins the defaults, since -10.4576 dB is a factor of 0.3 for music and -6.0206 dB
  // is 0.5 for sound.
  const Case cases[] = {
      {"fresh install", NAN, NAN, -10.4576f, -6.0206f},
      {"full volume", 1.0f, 1.0f, 0.0f, 0.0f},
      {"a tenth and a hundredth", 0.1f, 0.01f, -20.0f, -40.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one store, so it is emptied first; otherwise a value left by another case
    // would stand in for a volume meant to be missing.
    prefs->deleteAll();
    // NaN does not compare equal even to itself, so the "not stored" mark needs isnan.
    if (!std::isnan(c.music)) prefs->setFloat("musicVolumeKey", c.music);
    if (!std::isnan(c.sound)) prefs->setFloat("soundVolumeKey", c.sound);
    settings->InitializeVolume();
    EXPECT_NEAR(mixer("musicVolume"), c.musicDb, 1e-3f);
    EXPECT_NEAR(mixer("soundVolume"), c.soundDb, 1e-3f);
  }
}

TEST_F(SettingsTest, SlidersSetTheMixerAndStoreTheFactor) {
  settings->SetMusicVolume(0.5f);
  settings->SetSoundVolume(0.25f);
  EXPECT_NEAR(mixer("musicVolume"), -6.0206f, 1e-3f);
  EXPECT_NEAR(mixer("soundVolume"), -12.0412f, 1e-3f);
  // The store keeps the plain factor, not the decibels. InitializeVolume converts it again at the
  // next start, so storing -6.02 here would break the round trip.
  EXPECT_FLOAT_EQ(prefs->getFloat("musicVolumeKey", 0), 0.5f);
  EXPECT_FLOAT_EQ(prefs->getFloat("soundVolumeKey", 0), 0.25f);

  settings->ResetPrefs();
  EXPECT_FALSE(prefs->hasKey("musicVolumeKey"));
  EXPECT_NEAR(mixer("musicVolume"), -10.4576f, 1e-3f) << "a reset brings the default volumes back at once";
  EXPECT_NEAR(mixer("soundVolume"), -6.0206f, 1e-3f);
}

TEST_F(SettingsTest, PauseOnlyWhenUnlockedAndResumeOnlyWhatAPauseLocked) {
  struct Case {
    const char* what;
    bool lockedBefore;
    bool pausedAfter;
    float timeScaleAfter;
  };
  // In the free case the pause sets the lock and stops time, and the resume undoes both. In the
  // locked case the pause does nothing, so time stays at 1 and the lock is still there after the
  // resume.
  for (const Case& c : {Case{"free", false, true, 0.0f}, Case{"locked by a fade", true, false, 1.0f}}) {
    SCOPED_TRACE(c.what);
    // One controller serves both cases, so the flags and the time scale are put back by hand at
    // the start of each.
    settings->isPaused = false;
    settings->pauseLock = c.lockedBefore;
    t->time().timeScale = 1.0f;
    settings->Pause();
    EXPECT_EQ(settings->isPaused, c.pausedAfter);
    // True in both cases, either because the pause has just set the lock or because it was held
    // before.
    EXPECT_TRUE(settings->pauseLock);
    EXPECT_EQ(t->time().timeScale, c.timeScaleAfter);
    settings->UnPause();
    EXPECT_FALSE(settings->isPaused);
    EXPECT_EQ(settings->pauseLock, c.lockedBefore) << "resume lifts only the lock a pause set";
    EXPECT_EQ(t->time().timeScale, 1.0f);
  }
}

TEST_F(SettingsTest, TheStoredSidePlacesJoystickAndJumpButton) {
  struct Case {
    int direction;  // -1: not stored
    gr::ScreenCorner joystick;
    gr::ScreenCorner jump;
  };
  // Only 1 puts the joystick on the right; 0, an unknown value such as 2, and a missing key all
  // mean left. The last row repeats 1 so that the move to the right is also tried after the
  // controls have been on the left by choice.
  const Case cases[] = {
      {1, gr::ScreenCorner::RightBottom, gr::ScreenCorner::LeftBottom},
      {0, gr::ScreenCorner::LeftBottom, gr::ScreenCorner::RightBottom},
      {2, gr::ScreenCorner::LeftBottom, gr::ScreenCorner::RightBottom},
      {-1, gr::ScreenCorner::LeftBottom, gr::ScreenCorner::RightBottom},
      {1, gr::ScreenCorner::RightBottom, gr::ScreenCorner::LeftBottom},
  };
  settings->SetUpControls();
  EXPECT_EQ(settings->controls.get(), t->find("Controls"));
  // On unscaled time the controls can still fade while a pause holds the time scale at zero.
  EXPECT_EQ(settings->animator->updateMode, gr::AnimatorUpdateMode::UnscaledTime);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    if (c.direction < 0)
      prefs->deleteAll();
    else
      prefs->setInt("ControlDirection", c.direction);
    settings->ChangeControlDirection();
    EXPECT_EQ(cornerOf("Joystick"), c.joystick);
    EXPECT_EQ(cornerOf("Jump Button"), c.jump);
  }
}

TEST_F(SettingsTest, OutsideALevelOnlyTheKeyChanges) {
  settings->SetUpControls();
  prefs->setInt("ControlDirection", 1);
  // Without the ball the scene no longer counts as a level. The step lets the removal finish
  // before the controller is asked to move anything.
  t->destroy(*t->find("Ball"));
  t.step();
  settings->ChangeControlDirection();
  // The stored side says right, yet the joystick stays in the left corner the scene gave it.
  EXPECT_EQ(cornerOf("Joystick"), gr::ScreenCorner::LeftBottom);
}

TEST_F(SettingsTest, FadingTheControlsSetsTheirAnimatorsBool) {
  settings->SetUpControls();
  settings->FadeControls();
  EXPECT_TRUE(settings->animator->getBool("FadeController"));
  settings->UnFadeControls();
  EXPECT_FALSE(settings->animator->getBool("FadeController"));
}

TEST_F(SettingsTest, SkinsGoOnTheBallAndReplaceEachOther) {
  // The number is an index into the "balls" list, counted from zero, so 1 picks "Skin B".
  prefs->setInt("Chosen Player Key", 1);
  settings->AttachSkinOnStart();
  // Attaching the starting skin also stores the unlock key of skin 0, whichever skin is chosen.
  EXPECT_TRUE(prefs->hasKey("BUTTON_0_UNLOCKED"));
  gr::GameObject* skin = t->findWithTag("Skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->name(), "Skin B");
  EXPECT_EQ(skin->transform().parent(), &t->find("Ball")->transform());
  // The ball's own position in the scene, so the skin sits on the ball and not at the origin.
  EXPECT_EQ(skin->transform().position(), gr::Vec3(2, 1, 3));

  t.step();
  settings->ChangeSkinChoice(0);
  // The replaced skin needs this step to go away before the skins are counted.
  t.step();
  const auto skins = t->findGameObjectsWithTag("Skin");
  ASSERT_EQ(skins.size(), 1u);
  EXPECT_EQ(skins[0]->name(), "Skin A");
  EXPECT_EQ(skins[0]->transform().parent(), &t->find("Ball")->transform());
  EXPECT_EQ(prefs->getInt("Chosen Player Key", -1), 0);
}

}  // namespace
}  // namespace game::test
