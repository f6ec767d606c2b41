// awards_controller.cpp -- scoring once, then every item of the awards screen.
#include "menus/awards_controller.h"

#include <cstdio>

#include "level/ball.h"
#include "level/helper_mode.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/text.h"
#include "presentation/level_changer.h"
#include "vocabulary/ball_skin_names.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/peer_lookup.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"
#include "vocabulary/scoring.h"
#include "vocabulary/timer.h"

namespace game {
namespace {

using C = GlobalConstants;

constexpr float kTipScreenCheckSeconds = 0.1f;
constexpr const char* kNotKept = "-";

}  // namespace

// Both branches below need the Timer, and the index kept in currentLvl picks the stored time that
// SetTimeText reads, so these are found before anything is shown.
void AwardsController::start() {
  CloseTutPopUps();
  timer = gr::Handle<Timer>(engine().findObjectOfType<Timer>());
  scoring = gr::Handle<Scoring>(engine().findObjectOfType<Scoring>());
  requireInScene(timer && scoring, *this, "needs the level's Timer and Scoring in the open scenes");
  currentLvl = engine().scenes().activeSceneIndex();
  // Must be asked before HandleScoring, since the early return is what keeps a helped run from
  // being scored.
  if (HelperMode::HelpedRun(engine())) {
    ShowHelpedRun();
    return;
  }
  // Has to run before SetTexts, which shows the scores, medals and bonus held in the Scoring
  // object.
  scoring->HandleScoring();
  SetTexts();
}

// A helped run keeps nothing: no scoring runs, the run's time shows without a pop,
// the total stays as it was, and the medal line says why. New skins still come, as
// the run counted for progress.
void AwardsController::ShowHelpedRun() {
  setLabel(need(currentLvlTimeText, "currentLvlTimeText"), Timer::StringTime(timer->GetIntTime()));
  setLabel(need(currentLvlScoreText, "currentLvlScoreText"), kNotKept);
  setLabel(need(currentLvlBonusText, "currentLvlBonusText"), kNotKept);
  setLabel(need(highScoreText, "highScoreText"), std::to_string(preferencesOf(*this).getInt(C::HIGH_SCORE, 0)));
  setLabel(need(currentLvlMedalText, "currentLvlMedalText"), kHelpedRunMessage);
  // A missing Image or RawImage is passed over here, while SetMedalImg demands both where it uses
  // them; the objects that hold them are still required by need().
  if (gr::Image* star = need(medalImg, "medalImg").getComponent<gr::Image>()) star->setEnabled(false);
  if (gr::RawImage* picture = need(goldGemImg, "goldGemImg").getComponentInParent<gr::RawImage>())
    picture->setEnabled(false);
  SetNewBall();
}

// The tip screen may still be open over the level; it is unloaded at the end of the
// frame, so look again a moment later until it is gone.
void AwardsController::CloseTutPopUps() {
  // Ends the repeated checks: once no such controller is found, no further call is scheduled.
  if (!findComponentByTypeName(engine(), "TutorialPopupController")) return;
  engine().scenes().unloadScene(C::TUTORIAL_TIPS_MENU);
  // The method is named by a string, so renaming it means changing this text as well.
  invoke("CloseTutPopUps", kTipScreenCheckSeconds);
}

void AwardsController::SetTexts() {
  Scoring& s = *scoring;
  // The rate equals the goal, so the count takes about one second whatever the score: 800 points
  // rise at 800 a second.
  startRoutine(IncreaseNumber(currentLvlScoreText, s.currentScore, s.currentScore, s.previousScore < s.currentScore));
  const int total = preferencesOf(*this).getInt(C::HIGH_SCORE, 0);
  // Half the total per second makes this count last about two seconds. A total of 1 gives a rate
  // of 0, and IncreaseNumber then shows it at once.
  startRoutine(IncreaseNumber(highScoreText, total, total / 2, s.higherScore));
  SetTimeText();
  SetMedalImg();
  SetBonusText();
  SetNewBall();
}

// Runs as a routine that writes one value per frame and then waits for the frame's end. The handle
// is passed by value, so the routine has its own copy to test after each wait.
gr::Routine AwardsController::IncreaseNumber(gr::Handle<gr::GameObject> textToRun, int numberGoal, int divideBy,
                                             bool pop) {
  gr::GameObject& label = need(textToRun, "a count-up text");
  int current = 0;
  // Kept as a float so that parts of a point add up: at 20 a second and 60 frames a second each
  // frame brings 0.33, which would be cut to 0 every time in an int.
  float added = 0.0f;
  // A rate of 0 could never reach a positive goal: show the goal at once instead.
  while (current < numberGoal && divideBy > 0) {
    added += time().deltaTime * static_cast<float>(divideBy);
    current = static_cast<int>(added);
    setLabel(label, std::to_string(current));
    co_await gr::endOfFrame();
    // The object may have been destroyed during the wait, which would leave `label` dangling, so
    // the handle is tested before the label is touched again.
    if (!textToRun) co_return;
  }
  // The last pass can go beyond the goal: 100 at 0.03 seconds a frame steps from 99 to 102. This
  // sets the exact number, and it is also the only write when the loop never ran.
  setLabel(label, std::to_string(numberGoal));
  // `this->` is needed because the parameter `pop` hides the method of the same name.
  if (pop) this->pop(label);
}

void AwardsController::SetTimeText() {
  Timer& t = *timer;
  gr::GameObject& label = need(currentLvlTimeText, "currentLvlTimeText");
  setLabel(label, Timer::StringTime(t.GetIntTime()));
  const int stored = preferencesOf(*this).getInt(PrefKeys::timeKey(currentLvl), 0);
  // With a prevTime of 60 a stored 55 pops and a stored 60 does not; a prevTime of 0 pops whatever
  // is stored.
  if (stored < t.prevTime || t.prevTime == 0) pop(label);
}

bool AwardsController::IsNewMedal(const std::string& M, const std::string& P) {
  const bool pGold = P == C::GOLD_MEDAL;
  const bool pSilver = P == C::SILVER_MEDAL;
  const bool pBronze = P == C::BRONZE_MEDAL;
  // New means strictly better than the one before: silver after bronze is new, silver after silver
  // or gold is not. Any other text in P, such as an empty one, ranks below bronze, and any other
  // text in M is never new.
  return (M == C::GOLD_MEDAL && !pGold) || (M == C::SILVER_MEDAL && !pGold && !pSilver) ||
         (M == C::BRONZE_MEDAL && !pGold && !pSilver && !pBronze);
}

std::string AwardsController::MedalMessage(const std::string& W, const std::string& M, const std::string& P, bool G,
                                           bool* popOut, bool* hideGoldGem) {
  const bool isNew = IsNewMedal(M, P);
  // Both results are written before the first return, so they are set whichever message is chosen;
  // a caller that wants only the text passes null.
  if (popOut) *popOut = isNew;
  if (hideGoldGem) *hideGoldGem = !G;
  if (isNew) return G ? W + " You won a " + M + " AND you collected the GOLD GEM!!" : W + " You won a " + M + "!";
  if (M == P)
    return G ? W + " You already have a " + M + " but you did collect the GOLD GEM!!"
             : W + " But you already have a " + M + "!";
  return G ? W + " Your best award so far is a " + M + ", but you DID get the GOLD GEM!"
           : W + " Your best award so far is a " + M + "!";
}

void AwardsController::SetMedalImg() {
  const Scoring& s = *scoring;
  gr::Image* star = need(medalImg, "medalImg").getComponent<gr::Image>();
  requireInScene(star != nullptr, *this, "needs an Image on \"medalImg\"");
  // Every medal text other than gold and silver gets the bronze star.
  star->sprite = s.currentMedal == C::GOLD_MEDAL     ? goldStar
                 : s.currentMedal == C::SILVER_MEDAL ? silverStar
                                                     : bronzeStar;

  Ball* ball = engine().findObjectOfType<Ball>();
  requireInScene(ball != nullptr, *this, "needs the level's Ball in the open scenes");
  LevelChanger* changer = engine().findObjectOfType<LevelChanger>();
  requireInScene(changer != nullptr, *this, "needs a LevelChanger in the open scenes");
  const std::string W = changer->AddCongrats();

  bool popMessage = false;
  bool hideGoldGem = false;
  gr::GameObject& message = need(currentLvlMedalText, "currentLvlMedalText");
  // One call yields the text and both flags, so the words, the pop and the gem picture below rest
  // on the same medals and gem.
  setLabel(message,
           MedalMessage(W, s.currentMedal, s.previousMedal, ball->goldGemCollected, &popMessage, &hideGoldGem));
  if (hideGoldGem) {
    gr::RawImage* picture = need(goldGemImg, "goldGemImg").getComponentInParent<gr::RawImage>();
    requireInScene(picture != nullptr, *this, "needs a RawImage on \"goldGemImg\" or its parents");
    picture->setEnabled(false);
  }
  if (popMessage) pop(message);
}

void AwardsController::SetBonusText() {
  gr::GameObject& label = need(currentLvlBonusText, "currentLvlBonusText");
  setLabel(label, std::to_string(scoring->bonusPoints));
  if (scoring->bonusPoints > 0) pop(label);
}

std::string AwardsController::NewBallIcon(int levelsCompleted) {
  // Only an exact multiple of kLevelsPerSkin brings a skin: 6 gives the icon of skin 2 and 51 that
  // of skin 17, while 0, 7 and 54 give "".
  if (levelsCompleted <= 0 || levelsCompleted > kLastSkinLevelCount || levelsCompleted % kLevelsPerSkin != 0) return "";
  return BallSkinNames::skinName(levelsCompleted / kLevelsPerSkin) + " Icon";
}

void AwardsController::SetNewBall() {
  gr::PrefsStore& prefs = preferencesOf(*this);
  // Easy and hard levels count together, so 2 easy and 4 hard ones make 6.
  const int n =
      prefs.getInt(C::NUMBER_OF_EASY_LEVELS_COMPLETED, 0) + prefs.getInt(C::NUMBER_OF_HARD_LEVELS_COMPLETED, 0);
  gr::GameObject& notice = need(newBallImg, "newBallImg");
  // Between two skins, as at 7 levels, or past the last one, the notice is hidden and the skins
  // badge stays as it was.
  if (n > kLastSkinLevelCount || n % kLevelsPerSkin != 0) {
    notice.setActive(false);
    return;
  }
  prefs.setInt(C::SKINS_STAR, PrefKeys::BADGE_SHOWN);
  const std::string icon = NewBallIcon(n);
  if (icon.empty()) {
    notice.setActive(false);
    return;
  }
  std::string error;
  // The lookup only serves to report a bad icon: a failure is written to stderr and the notice is
  // still set up below.
  if (!gr::SpriteLibrary::global().find(engine().contentDir(), icon, error))
    std::fprintf(stderr, "gemroll: awards screen: the new-skin icon: %s\n", error.c_str());
  gr::Image* image = notice.getComponentInChildren<gr::Image>();
  gr::Animator* animator = notice.getComponentInChildren<gr::Animator>();
  requireInScene(image && animator, *this, "needs an Image and an Animator on \"newBallImg\" or its children");
  image->setSprite(icon);
  animator->setBool("Pop", true);
}

// The checks here and in pop name the object at fault, and must not return on a null component, as
// it is used on the next line.
void AwardsController::setLabel(gr::GameObject& object, const std::string& text) {
  gr::Text* label = object.getComponent<gr::Text>();
  requireInScene(label != nullptr, *this, "needs a Text label on \"" + object.name() + "\"");
  label->setText(text);
}

void AwardsController::pop(gr::GameObject& object) {
  gr::Animator* animator = object.getComponent<gr::Animator>();
  requireInScene(animator != nullptr, *this, "needs an Animator (with \"Pop\") on \"" + object.name() + "\"");
  animator->setBool("Pop", true);
}

// Turns a scene field into a reference the callers can use without a test of their own. `name`
// serves only the message, so it should match the field's name.
gr::GameObject& AwardsController::need(const gr::Handle<gr::GameObject>& field, const char* name) {
  gr::GameObject* object = field.get();
  requireInScene(object != nullptr, *this, std::string("needs \"") + name + "\" set to an object of the scene");
  return *object;
}

}  // namespace game
