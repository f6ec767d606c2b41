// menu_scene_registration.cpp -- the scene flow's and the menus' components.
#include "menus/menu_scene_registration.h"

#include "menus/ball_skin_controller.h"
#include "menus/bonus_leves_screen_controller.h"
#include "menus/chosen_skin_mark.h"
#include "menus/credits_controller.h"
#include "menus/easy_level_scene_controller.h"
#include "menus/finale_controller.h"
#include "menus/hard_level_scene_controller.h"
#include "menus/locked_look.h"
#include "menus/main_menu_scene_controller.h"
#include "menus/options_scene_controller.h"
#include "menus/pause_scene_manager.h"
#include "menus/reset_progress_dialog.h"
#include "menus/scroll_panel.h"
#include "menus/settings_controller.h"
#include "menus/splash_logo_scene_controller.h"
#include "menus/splash_scene_controller.h"
#include "menus/tips_list.h"
#include "menus/tipsand_info_menu.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "presentation/level_changer.h"
#include "vocabulary/scoring.h"
#include "vocabulary/timer.h"

namespace game {

namespace {

// Binds C++ component classes, their fields and their handlers to the text names by which scenes
// and by-name calls reach them. The work is split into one function per group of screens, and a
// single public function at the end runs them all. No component name appears in two groups. The
// compiler checks the member pointers but not the strings, so a misspelt string still builds, and
// renaming a C++ member does not require changing its string. Members a component fills in for
// itself at run time are mostly left out.
void registerStartUp() {
  gr::registerComponent<SplashLogoSceneController>("SplashLogoSceneController")
      .field("duration", &SplashLogoSceneController::duration);
  // SetCameraLate is bound beside the duration field so that it can be reached by name as well as
  // from C++.
  gr::registerComponent<SplashSceneController>("SplashSceneController")
      .field("duration", &SplashSceneController::duration)
      .method("SetCameraLate", &SplashSceneController::SetCameraLate);
  // The bound name and the C++ method differ here: a call to "StartOver" runs BeginStartOver. Keep
  // the string when renaming the method.
  gr::registerComponent<CreditsController>("CreditsController").method("StartOver", &CreditsController::BeginStartOver);
  // Four text targets and a delay are exposed as fields; the only bound handler is the credits
  // button's.
  gr::registerComponent<FinaleController>("FinaleController")
      .field("scoreText", &FinaleController::scoreText)
      .field("levelsText", &FinaleController::levelsText)
      .field("goldGemsText", &FinaleController::goldGemsText)
      .field("medalsText", &FinaleController::medalsText)
      .field("creditsDelay", &FinaleController::creditsDelay)
      .method("CreditsOnClick", &FinaleController::CreditsOnClick);
}

// Exposes the two hidden buttons, the three badges and one handler per button of the main menu.
void registerMainMenu() {
  // The scoring and settings handles are not bound because start looks them up, and the press
  // counter is not bound because it has to begin at 0 on each visit.
  gr::registerComponent<MainMenuSceneController>("MainMenuSceneController")
      .field("leftInvisButton", &MainMenuSceneController::leftInvisButton)
      .field("rightInvisButton", &MainMenuSceneController::rightInvisButton)
      .field("bonusLevelStar", &MainMenuSceneController::bonusLevelStar)
      .field("skinsStar", &MainMenuSceneController::skinsStar)
      .field("leaderboardStar", &MainMenuSceneController::leaderboardStar)
      .method("EasyLvlsOnClick", &MainMenuSceneController::EasyLvlsOnClick)
      .method("HardLvlsOnClick", &MainMenuSceneController::HardLvlsOnClick)
      .method("OptionsOnClick", &MainMenuSceneController::OptionsOnClick)
      .method("BallSkinsOnClick", &MainMenuSceneController::BallSkinsOnClick)
      .method("OnHighScoreClick", &MainMenuSceneController::OnHighScoreClick)
      .method("ExitOnClick", &MainMenuSceneController::ExitOnClick)
      .method("OnLeftInvisButtonClick", &MainMenuSceneController::OnLeftInvisButtonClick)
      .method("OnRightInvisButtonClick", &MainMenuSceneController::OnRightInvisButtonClick);
}

// One binding list serves both level menus. The template names members through Menu, so a type
// used with it must have all four fields and both handlers accessible, whether declared in the
// class or inherited; a missing one fails to compile.
template <class Menu>
void registerLevelMenu(const char* name) {
  // Only the buttons and the three star pictures are exposed. The timer, the level changer and the
  // progress counts are filled in when the menu starts, so a value given for them would be
  // overwritten.
  gr::registerComponent<Menu>(name)
      .field("levelButtons", &Menu::levelButtons)
      .field("bronzeStar", &Menu::bronzeStar)
      .field("silverStar", &Menu::silverStar)
      .field("goldStar", &Menu::goldStar)
      .method("StartLevelOnClick", &Menu::StartLevelOnClick)
      .method("BackOnClick", &Menu::BackOnClick);
}

void registerLevelMenus() {
  // The string is passed separately from the type, so the two must be kept in step by hand;
  // swapping them would compile and bind the wrong menu.
  registerLevelMenu<EasyLevelSceneController>("EasyLevelSceneController");
  registerLevelMenu<HardLevelSceneController>("HardLevelSceneController");
  // Registered directly, not through the template, because only its back handler is bound and the
  // template would demand level buttons and stars. The spelling "Leves" is part of the name to
  // look up, so correcting it on one side alone breaks the match.
  gr::registerComponent<BonusLevesScreenController>("BonusLevesScreenController")
      .method("BackOnClick", &BonusLevesScreenController::BackOnClick);
}

// Groups the pause menu with the ball skin screen, which the pause menu can open over itself.
void registerPauseAndSkins() {
  // timeDisplay is the one thing the pause menu takes from its scene; its peers are found at
  // start.
  gr::registerComponent<PauseSceneManager>("PauseSceneManager")
      .field("timeDisplay", &PauseSceneManager::timeDisplay)
      .method("ResumeOnClick", &PauseSceneManager::ResumeOnClick)
      .method("OptionsOnClick", &PauseSceneManager::OptionsOnClick)
      .method("RestartOnClick", &PauseSceneManager::RestartOnClick)
      .method("MainMenuOnClick", &PauseSceneManager::MainMenuOnClick)
      .method("BallSkinsOnClick", &PauseSceneManager::BallSkinsOnClick);
  // As with the credits, the names differ: "ChangeSkinOnClick" runs ChangeSkinOnClickSelected. The
  // field name "SkinButtons" has a capital S, unlike the other field names bound here.
  gr::registerComponent<BallSkinController>("BallSkinController")
      .field("SkinButtons", &BallSkinController::SkinButtons)
      .method("ChangeSkinOnClick", &BallSkinController::ChangeSkinOnClickSelected)
      .method("BackOnClick", &BallSkinController::BackOnClick)
      .method("UnlockSkin", &BallSkinController::UnlockSkin);
}

// Binds the options screen, the tips screens and the reset dialog.
void registerOptionsAndTips() {
  // leftControls and rightControls are bound as whole objects; the Button and Image on each are
  // fetched in awake, so those four handles are not listed. The two volume handlers take a float,
  // unlike the click handlers, which take nothing.
  gr::registerComponent<OptionsSceneController>("OptionsSceneController")
      .field("musicSlider", &OptionsSceneController::musicSlider)
      .field("soundSlider", &OptionsSceneController::soundSlider)
      .field("leftControls", &OptionsSceneController::leftControls)
      .field("rightControls", &OptionsSceneController::rightControls)
      .field("activeImage", &OptionsSceneController::activeImage)
      .field("deactiveImage", &OptionsSceneController::deactiveImage)
      .method("ChangeMusicVolume", &OptionsSceneController::ChangeMusicVolume)
      .method("ChangeSoundVolume", &OptionsSceneController::ChangeSoundVolume)
      .method("LeftControls", &OptionsSceneController::LeftControls)
      .method("RightControls", &OptionsSceneController::RightControls)
      .method("TipsClick", &OptionsSceneController::TipsClick)
      .method("ControlsClick", &OptionsSceneController::ControlsClick)
      .method("BackOnClick", &OptionsSceneController::BackOnClick);
  gr::registerComponent<TipsandInfoMenu>("TipsandInfoMenu").method("BackOnClick", &TipsandInfoMenu::BackOnClick);
  // No handler is bound for the list, only its template, its content and its layout measures.
  gr::registerComponent<TipsList>("TipsList")
      .field("cardTemplate", &TipsList::cardTemplate)
      .field("content", &TipsList::content)
      .field("cardHeight", &TipsList::cardHeight)
      .field("spacing", &TipsList::spacing);
  gr::registerComponent<ResetProgressDialog>("ResetProgressDialog")
      .field("dialog", &ResetProgressDialog::dialog)
      .method("Open", &ResetProgressDialog::Open)
      .method("Cancel", &ResetProgressDialog::Cancel)
      .method("Confirm", &ResetProgressDialog::Confirm);
}

// These components have fields but no bound methods, so nothing calls them by name.
void registerLooks() {
  // button may be left unset, as awake then takes the one on the same object. The state last
  // applied is private and stays unbound, so the first frame always applies the look.
  gr::registerComponent<LockedLook>("LockedLook")
      .field("button", &LockedLook::button)
      .field("lockMark", &LockedLook::lockMark)
      .field("dimmed", &LockedLook::dimmed)
      .field("hideWhenLocked", &LockedLook::hideWhenLocked)
      .field("lockedTint", &LockedLook::lockedTint);
  gr::registerComponent<ChosenSkinMark>("ChosenSkinMark").field("mark", &ChosenSkinMark::mark);
  gr::registerComponent<ScrollPanel>("ScrollPanel")
      .field("content", &ScrollPanel::content)
      .field("deceleration", &ScrollPanel::deceleration)
      .field("keyScrollSpeed", &ScrollPanel::keyScrollSpeed)
      .field("wheelStep", &ScrollPanel::wheelStep);
}

}  // namespace

// A new group function has to be called here as well, or its components stay unknown by name.
void registerMenuSceneComponents() {
  registerStartUp();
  registerMainMenu();
  registerLevelMenus();
  registerPauseAndSkins();
  registerOptionsAndTips();
  registerLooks();
}

}  // namespace game
