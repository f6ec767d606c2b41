// ball_skin_controller.h -- the "Ball Skins" screen: one button per skin, offered by
// progress (one more skin for every three completed levels), free once unlocked,
// unlocked by watching a rewarded video.
//
// Invariants: skin i is clickable exactly when i <= (completed easy + hard levels) / 3;
// an offered skin shows its "Background/Locked" mark until its unlock key exists (skin 0
// never needs one: it is free from the first run on, and after a reset).
// Choosing or unlocking a skin goes through SettingsController.ChangeSkinChoice, which
// attaches it, stores it and closes this screen.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/rewarded_skin_screen.h"

namespace gr {
class Button;
}

namespace game {

class SettingsController;

class BallSkinController : public RewardedSkinScreen {
 private:
  gr::Handle<SettingsController> settingsController;  // found when created

 public:
  std::vector<gr::Handle<gr::Button>> SkinButtons;  // index = skin number
  int amountOfSkinsAvailable = 0;                   // highest skin number on offer

 private:
  int buttonNumber = 0;     // skin of the button pressed last
  int levelsCompleted = 0;  // easy + hard; nothing else reads it

 public:
  static constexpr int kLevelsPerSkin = 3;

  void SetButtons();
  // The press of a skin button, which passes itself.
  void ChangeSkinOnClick(gr::Button& button);
  // What the skin buttons call by name: the press of the button just clicked.
  void ChangeSkinOnClickSelected();
  void BackOnClick();
  // After a rewarded video that was finished or failed: the skin pressed last is
  // unlocked and chosen.
  void UnlockSkin() override;

  int pressedSkin() const { return buttonNumber; }

 protected:
  void awake() override;
  void start() override;
};

}  // namespace game
