// level_menu_controller.h -- what the easy and the hard level menus share: one button
// per level, each showing its best time, medal star and gold gem mark, clickable once
// unlocked; a press starts that level through the fade-and-load transition, and Back
// closes the menu.
//
// Invariants: button k stands for scene position firstPosition + k and, while the menu's
// levels are open, is clickable exactly when k <= completed levels + gold gems taken (of
// the menu's own kind); the button states are worked out once, when the menu first
// runs. The menu writes nothing to the store.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/sprite_ref.h"

namespace gr {
class Button;
class PrefsStore;
}  // namespace gr

namespace game {

class Timer;
class LevelChanger;

class LevelMenuController : public gr::Component {
 public:
  int levelsCompleted = 0;
  int collectedGoldGems = 0;
  std::vector<gr::Handle<gr::Button>> levelButtons;  // button k: position firstPosition + k
  std::string levelName;                             // never set; not used
  gr::Handle<LevelChanger> levelChanger;
  gr::SpriteRef bronzeStar;
  gr::SpriteRef silverStar;
  gr::SpriteRef goldStar;
  gr::Handle<Timer> timer;

  void StartLevelOnClick();
  void BackOnClick();
  void SetLevelTime(gr::Button& button, int levelNumber);

 protected:
  // The progress keys of the menu's kind and the menu's own scene.
  struct Kind {
    int firstPosition;
    const std::string& levelsCompletedKey;
    const std::string& goldGemsKey;
    const std::string& menuScene;
  };
  explicit LevelMenuController(const Kind& kind) : kind_(kind) {}

  // Whether the menu's levels are open at all; asked once, after the peers are found
  // and before the buttons are marked.
  virtual bool LevelsOpen(const gr::PrefsStore& prefs) = 0;

  void start() final;

 private:
  Kind kind_;
};

}  // namespace game
