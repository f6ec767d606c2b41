// awards_controller.h -- the end-of-level screen: runs the level's scoring once and
// shows this run's time, the level score and the total counted up from zero, the
// bonus, the medal with a congratulation message, and the new-skin notice.
//
// Invariants: the scoring runs exactly once, when the screen first runs, after the
// goal has raised the progress counters; every item that is a new best sets its
// animator's "Pop" (nothing sets it back). The screen has no buttons: the goal's
// next-level transition replaces it. A run played with the helper on is shown as
// helped instead, and scores and stores nothing.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/ui/sprite_ref.h"

namespace gr {
class GameObject;
}  // namespace gr

namespace game {

class Timer;
class Scoring;
class AwardsController : public gr::Component {
 private:
  gr::Handle<Timer> timer;
  gr::Handle<Scoring> scoring;

 public:
  gr::Handle<gr::GameObject> medalImg;    // its image shows the medal star
  gr::Handle<gr::GameObject> goldGemImg;  // hidden when the gold gem was not booked
  gr::Handle<gr::GameObject> newBallImg;  // the new-skin notice
  gr::SpriteRef goldStar;
  gr::SpriteRef silverStar;
  gr::SpriteRef bronzeStar;

 private:
  int currentLvl = 0;

 public:
  gr::Handle<gr::GameObject> currentLvlTimeText;
  gr::Handle<gr::GameObject> currentLvlScoreText;
  gr::Handle<gr::GameObject> currentLvlBonusText;
  gr::Handle<gr::GameObject> currentLvlMedalText;
  gr::Handle<gr::GameObject> highScoreText;

  // Completed levels per new ball skin, and the last count that brings one.
  static constexpr int kLevelsPerSkin = 3;
  static constexpr int kLastSkinLevelCount = 51;

  void CloseTutPopUps();
  void SetTexts();
  void SetTimeText();
  void SetMedalImg();
  void SetBonusText();
  void SetNewBall();
  // The screen of a run played with the helper on: nothing scored or stored.
  void ShowHelpedRun();
  static constexpr const char* kHelpedRunMessage =
      "Helped run! The next level is open, but no time, score or medal is kept.";
  // Counts the label of `textToRun` up from 0 at `divideBy` per second of game time,
  // ends on exactly `numberGoal` and then pops when `pop`.
  gr::Routine IncreaseNumber(gr::Handle<gr::GameObject> textToRun, int numberGoal, int divideBy, bool pop);

  // The medal message: W is the congratulation word, M this run's medal, P the medal
  // stored before, G whether the gold gem was booked. `isNew` and `hideGoldGem`
  // (optional) tell whether the message pops and the gold gem picture is hidden.
  static std::string MedalMessage(const std::string& W, const std::string& M, const std::string& P, bool G,
                                  bool* pop = nullptr, bool* hideGoldGem = nullptr);
  static bool IsNewMedal(const std::string& M, const std::string& P);
  // The new-skin icon sprite for a count of completed levels; "" when none is new.
  static std::string NewBallIcon(int levelsCompleted);

 protected:
  void start() override;

 private:
  friend void registerSettingsAwardsAndSingleton();
  void setLabel(gr::GameObject& object, const std::string& text);
  void pop(gr::GameObject& object);
  gr::GameObject& need(const gr::Handle<gr::GameObject>& field, const char* name);
};

}  // namespace game
