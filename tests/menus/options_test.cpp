// options_test.cpp -- the options menu over the home scene: volumes, controls side,
// tips, reset, and the way back to the main menu.
#include <string>

#include "level/ghost_ball.h"
#include "menu_fixture.h"
#include "menus/options_scene_controller.h"
#include "menus/reset_progress_dialog.h"
#include "menus/scroll_panel.h"
#include "menus/tips_list.h"
#include "platform/core/platform_event.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/pref_keys.h"

namespace game::test {
namespace {

// Works the options menu through taps, keys, the wheel and direct slider changes, then checks the
// stored preferences, what the menu shows and which scenes are open. Each test goes through
// openOptions, which starts at the test home and reaches the menu by way of the main menu's
// button. Preferences that the menu should open with must be written before that call. The helpers
// look their component up anew on each call and throw if its scene is not open.
class OptionsTest : public MenuTest {
 protected:
  void openOptions() {
    openMainMenu();
    tap("Main Menu/Menu/Buttons/Options");
    // A second frame after the one inside tap, so that the change of scenes is finished before the
    // check.
    step();
    ASSERT_TRUE(sceneOpen(GlobalConstants::OPTIONS_MENU));
  }
  OptionsSceneController& options() { return single<OptionsSceneController>(); }
  // The sprite's name is how the tests tell the chosen side: "Choice On" against "Choice Off".
  std::string leftPicture() { return options().leftImage->sprite.name; }
  std::string rightPicture() { return options().rightImage->sprite.name; }
  bool dialogShown() { return single<ResetProgressDialog>().dialog->activeSelf(); }
};

TEST_F(OptionsTest, FreshInstallOpensAtTheDefaultVolumesWithoutWritingThem) {
  openOptions();
  EXPECT_FLOAT_EQ(options().musicSlider->value, 0.3f);
  EXPECT_FLOAT_EQ(options().soundSlider->value, 0.5f);
  // Reading a value with a default cannot tell a stored 0.3 from a missing key, so only hasKey
  // shows that opening the menu wrote nothing.
  EXPECT_FALSE(prefs().hasKey(GlobalConstants::MUSIC_VOLUME_KEY));
  EXPECT_FALSE(prefs().hasKey(GlobalConstants::SOUND_VOLUME_KEY));
  EXPECT_EQ(leftPicture(), "Choice On");
  EXPECT_EQ(rightPicture(), "Choice Off");
  EXPECT_GT(options().musicSlider->minValue, 0.0f);  // 20 log10 of 0 is no volume
}

TEST_F(OptionsTest, OpensAtTheStoredSettings) {
  // All three values differ from those of a fresh store (0.3, 0.5 and the left side), so a menu
  // that ignored the store would fail.
  prefs().setFloat(GlobalConstants::MUSIC_VOLUME_KEY, 0.8f);
  prefs().setFloat(GlobalConstants::SOUND_VOLUME_KEY, 0.1f);
  prefs().setInt(GlobalConstants::CONTROL_DIRECTION, 1);
  openOptions();
  EXPECT_FLOAT_EQ(options().musicSlider->value, 0.8f);
  EXPECT_FLOAT_EQ(options().soundSlider->value, 0.1f);
  EXPECT_EQ(leftPicture(), "Choice Off");
  EXPECT_EQ(rightPicture(), "Choice On");
}

TEST_F(OptionsTest, SlidersStoreTheirVolumes) {
  openOptions();
  // No step() follows, so the checks pass only if setValue stores the volume within the call
  // itself.
  options().musicSlider->setValue(0.65f);
  options().soundSlider->setValue(0.2f);
  EXPECT_FLOAT_EQ(prefs().getFloat(GlobalConstants::MUSIC_VOLUME_KEY), 0.65f);
  EXPECT_FLOAT_EQ(prefs().getFloat(GlobalConstants::SOUND_VOLUME_KEY), 0.2f);
}

TEST_F(OptionsTest, ChoosingASideOutsideALevelOnlyStoresIt) {
  openOptions();
  tap("Options Menu/Panel/Right");
  // The fallback is the opposite of the expected value: 0 here where 1 is expected, and 1 below
  // where 0 is expected. A key that was never written therefore fails the check.
  EXPECT_EQ(prefs().getInt(GlobalConstants::CONTROL_DIRECTION, 0), 1);
  EXPECT_EQ(rightPicture(), "Choice On");
  EXPECT_EQ(leftPicture(), "Choice Off");
  tap("Options Menu/Panel/Left");
  EXPECT_EQ(prefs().getInt(GlobalConstants::CONTROL_DIRECTION, 1), 0);
  EXPECT_EQ(leftPicture(), "Choice On");
}

// Ghosts are on until turned off; the ghost of a running level shows or hides at once.
TEST_F(OptionsTest, TheGhostSwitchStoresItsChoiceAndAppliesItAtOnce) {
  openOptions();
  // The home scene has no ghost, so one is built by hand with a mesh to watch and a track of two
  // points, and is given a frame before the first check.
  gr::GameObject& ghost = engine().createObject("Ghost Ball");
  auto* look = ghost.addComponent<gr::MeshRenderer>();
  ghost.addComponent<GhostBall>()->track = {gr::Vec3(0.0f), gr::Vec3(1.0f)};
  step();
  auto label = [&] { return component<gr::Text>("Options Menu/Panel/Ghost/Label").text; };
  EXPECT_EQ(label(), "Ghost: on");
  EXPECT_TRUE(look->enabled());
  // The switch reads "on" with no key stored, so on is the default and not a saved choice.
  EXPECT_FALSE(prefs().hasKey(PrefKeys::GHOST_BALL));
  tap("Options Menu/Panel/Ghost");
  EXPECT_EQ(prefs().getInt(PrefKeys::GHOST_BALL, 1), 0);
  EXPECT_EQ(label(), "Ghost: off");
  // Only the frame inside tap has passed, which is what "at once" means here.
  EXPECT_FALSE(look->enabled());
  tap("Options Menu/Panel/Ghost");
  EXPECT_EQ(prefs().getInt(PrefKeys::GHOST_BALL, 0), 1);
  EXPECT_EQ(label(), "Ghost: on");
  EXPECT_TRUE(look->enabled());
}

TEST_F(OptionsTest, BackBringsTheMainMenuBackWhenNoLevelRuns) {
  openOptions();
  // Opening the options closed the main menu, so Back has to load it again and not merely uncover
  // it.
  EXPECT_FALSE(sceneOpen(GlobalConstants::MAIN_MENU));
  tap("Options Menu/Panel/Back");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::OPTIONS_MENU));
  EXPECT_TRUE(sceneOpen(GlobalConstants::MAIN_MENU));
}

TEST_F(OptionsTest, ResetAsksFirstAndOnlyAConfirmedResetClearsTheStore) {
  prefs().setInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 12);
  prefs().setFloat(GlobalConstants::MUSIC_VOLUME_KEY, 0.9f);
  openOptions();
  tap("Options Menu/Panel/Reset");
  ASSERT_TRUE(dialogShown());
  tap("Options Menu/Reset Dialog/Question/Cancel");
  EXPECT_FALSE(dialogShown());
  // Cancel must leave the 12 stored above untouched.
  EXPECT_EQ(prefs().getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 0), 12);
  tap("Options Menu/Panel/Reset");
  tap("Options Menu/Reset Dialog/Question/Confirm");
  // The whole store must be empty, not just the progress. The music slider also returns from 0.9
  // to 0.3, and the empty list shows that this move stored no volume.
  EXPECT_TRUE(prefs().list().empty());
  EXPECT_FLOAT_EQ(options().musicSlider->value, 0.3f);
  EXPECT_FALSE(dialogShown());
}

TEST_F(OptionsTest, TipsShowEveryTipAndScrollWithinTheList) {
  openOptions();
  tap("Options Menu/Panel/Tips");
  ASSERT_TRUE(sceneOpen(GlobalConstants::TIPS_MENU));
  step();
  // The count is fixed here, so adding or removing a tip means changing this number too.
  EXPECT_EQ(single<TipsList>().cardCount(), 17);
  // The reference belongs to the tips scene and must not be used once Escape closes that scene
  // below.
  ScrollPanel& scroll = single<ScrollPanel>();
  // With a maximum of 0 the two clamping checks below would prove nothing, so the list has to be
  // longer than its view.
  EXPECT_GT(scroll.maxOffset(), 0.0f);
  scroll.scrollTo(-50.0f);
  EXPECT_EQ(scroll.offset(), 0.0f);
  scroll.scrollTo(1e6f);
  EXPECT_EQ(scroll.offset(), scroll.maxOffset());
  // By keyboard: the first Down shows the focus on the back button, with nothing
  // below it a held Down scrolls the list, and Escape goes back.
  scroll.scrollTo(0.0f);
  // Each event gets its own frame, so a press and its release never fall into the same one.
  auto key = [&](gr::PlatformEvent::Kind kind, const char* name) {
    engine().pushEvent(gr::PlatformEvent{.kind = kind, .key = name});
    step();
  };
  key(gr::PlatformEvent::Kind::KeyDown, "Down");
  key(gr::PlatformEvent::Kind::KeyUp, "Down");
  EXPECT_EQ(scroll.offset(), 0.0f);
  key(gr::PlatformEvent::Kind::KeyDown, "Down");
  // Down is still held during these 30 frames, because its release is sent only afterwards.
  step(30);
  key(gr::PlatformEvent::Kind::KeyUp, "Down");
  EXPECT_GT(scroll.offset(), 100.0f);
  // The mouse wheel over the list: a notch down scrolls on, a notch up comes back.
  const gr::RectTransform& list = component<gr::RectTransform>("Tips Menu/Viewport");
  // The held key has left the list part of the way down. There must be at least one wheelStep left
  // to the end, or the clamp would shorten the notch and the exact sum below would fail.
  const float before = scroll.offset();
  auto wheel = [&](float notches) {
    // The pointer is placed at the centre of the viewport so that the wheel event falls on the
    // list.
    const gr::Vec2 at = list.screenRect().centre();
    engine().pushEvent(
        gr::PlatformEvent{.kind = gr::PlatformEvent::Kind::Wheel, .x = at.x, .y = at.y, .value = notches});
    step();
  };
  wheel(-1.0f);
  EXPECT_FLOAT_EQ(scroll.offset(), before + scroll.wheelStep);
  wheel(1.0f);
  EXPECT_FLOAT_EQ(scroll.offset(), before);
  key(gr::PlatformEvent::Kind::KeyDown, "Escape");
  key(gr::PlatformEvent::Kind::KeyUp, "Escape");
  // Escape closes only the topmost menu: the tips go and the options under them stay.
  EXPECT_FALSE(sceneOpen(GlobalConstants::TIPS_MENU));
  EXPECT_TRUE(sceneOpen(GlobalConstants::OPTIONS_MENU));
  // Opens the tips again to check that the Back button leads the same way as Escape.
  tap("Options Menu/Panel/Tips");
  ASSERT_TRUE(sceneOpen(GlobalConstants::TIPS_MENU));
  tap("Tips Menu/Header/Back");
  step();
  EXPECT_FALSE(sceneOpen(GlobalConstants::TIPS_MENU));
  EXPECT_TRUE(sceneOpen(GlobalConstants::OPTIONS_MENU));
}

}  // namespace
}  // namespace game::test
