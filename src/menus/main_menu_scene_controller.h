// main_menu_scene_controller.h -- the main menu: opens the level menus, the options,
// the ball skins and the leaderboard, quits, lights the three "something new" badges,
// and watches the two invisible buttons whose alternating presses open every level.
//
// Invariants: exactly one invisible button is clickable at a time until the sequence
// completes (or from the start once all easy levels are done), then none is; the press
// count lives only as long as this visit of the menu. A badge shows only while its key
// holds a non-zero value.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gr {
class Button;
class Image;
}  // namespace gr

namespace game {

class Scoring;
class LevelChanger;
class SettingsController;

class MainMenuSceneController : public gr::Component {
 public:
  gr::Handle<SettingsController> settingsController;  // found when it first runs
  gr::Handle<LevelChanger> levelChanger;              // never set; not used
  gr::Handle<gr::Button> leftInvisButton;
  gr::Handle<gr::Button> rightInvisButton;
  int numberOfInvisClicks = 0;
  gr::Handle<gr::Image> bonusLevelStar;
  gr::Handle<gr::Image> skinsStar;
  gr::Handle<gr::Image> leaderboardStar;
  gr::Handle<Scoring> scoring;  // found when it first runs; not otherwise used

  // Presses of the invisible buttons that open every level.
  static constexpr int kInvisClicksToUnlock = 6;

  void EasyLvlsOnClick();
  void HardLvlsOnClick();
  void OptionsOnClick();
  void BallSkinsOnClick();
  void OnHighScoreClick();
  void ExitOnClick();
  void OnLeftInvisButtonClick();
  void OnRightInvisButtonClick();

  void ActivateStars(gr::Image& image, bool state);

  void SetInvisButtons();
  void SetStars();
  // One press of an invisible button counted; true when it completed the sequence.
  bool CheckInvisButtonClicks();

 protected:
  void start() override;

 private:
  void pressInvisButton(gr::Button& pressed, gr::Button& other);
  void setStar(const gr::Handle<gr::Image>& star, const std::string& key);
};

}  // namespace game
