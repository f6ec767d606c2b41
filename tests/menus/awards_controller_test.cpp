// The awards screen over a won level: the scoring runs once, every item is filled,
// new bests pop, the medal message follows its table, and the new-skin notice.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "level/ball.h"
#include "level/helper_mode.h"
#include "level/level_components.h"
#include "menus/awards_controller.h"
#include "menus/menus_components.h"
#include "platform/anim/anim_components.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"
#include "presentation/level_changer.h"
#include "presentation/presentation_components.h"
#include "test_engine.h"
#include "vocabulary/register_vocabulary_components.h"
#include "vocabulary/scoring.h"
#include "vocabulary/timer.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// "Donut", position 3: gold time 13 s, silver time 30 s.
constexpr const char* kDonut = R"({"objects": [
  {"name": "Level Logic", "components": [{"type": "Timer"}, {"type": "Scoring"}]},
  {"name": "Ball", "tag": "Player", "components": [{"type": "Ball", "enabled": false}]},
  {"name": "Transition", "components": [
    {"type": "SettingsController"},
    {"type": "Animator", "controller": {"parameters": {"FadeOut": "trigger", "FadeIn": "trigger"},
      "start": "Clear", "clips": {"Clear": {"length": 0}}}},
    {"type": "LevelChanger", "titleText": "Transition/Title", "animator": "Transition"}
  ], "children": [{"name": "Title", "components": [{"type": "Text"}]}]}
]})";

// Every item: a text label and an animator with the bool "Pop".
std::string item(const char* name) {
  // No trailing comma follows the object, so awardsScene has to put the separators between the
  // items itself.
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "Text"}, {"type": "Animator", "controller": {
      "parameters": {"Pop": "bool"}, "start": "Idle", "clips": {"Idle": {"length": 0}}}}]})";
}

std::string awardsScene() {
  return std::string(R"({"objects": [
  {"name": "Awards", "components": [{"type": "AwardsController",
    "medalImg": "Medal Star", "goldGemImg": "Gold Gem Frame/Gold Gem", "newBallImg": "New Ball",
    "goldStar": "Test Gold Star", "silverStar": "Test Silver Star", "bronzeStar": "Test Bronze Star",
    "currentLvlTimeText": "Time", "currentLvlScoreText": "Score", "currentLvlBonusText": "Bonus",
    "currentLvlMedalText": "Medal", "highScoreText": "Total"}]},
  {"name": "Medal Star", "components": [{"type": "Image"}]},
  {"name": "Gold Gem Frame", "components": [{"type": "RawImage"}], "children": [{"name": "Gold Gem"}]},
  {"name": "New Ball", "children": [{"name": "Icon", "components": [{"type": "Image"}, {"type": "Animator",
    "controller": {"parameters": {"Pop": "bool"}, "start": "Idle", "clips": {"Idle": {"length": 0}}}}]}]},
  )") + item("Time") +
         ",\n" + item("Score") + ",\n" + item("Bonus") + ",\n" + item("Medal") + ",\n" + item("Total") + "\n]}";
}

// The game's scene list, with stand-ins for the level and the awards scene.
const std::string& standInContent() {
  // A static filled by a lambda writes the files on the first call only; later tests in the same
  // process get the stored path back. The process id in the folder name keeps test programs that
  // run side by side from overwriting each other's scenes.
  static const std::string dir = [] {
    const fs::path root = fs::temp_directory_path() / ("gemroll-awards-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes/levels");
    fs::create_directories(root / "scenes/menus");
    fs::copy_file(fs::path(GEMROLL_CONTENT_DIR) / "scenes/catalogue.json", root / "scenes/catalogue.json",
                  fs::copy_options::overwrite_existing);
    std::ofstream(root / "scenes/levels/Donut.json") << kDonut;
    std::ofstream(root / "scenes/menus/Awards.json") << awardsScene();
    return root.string();
  }();
  return dir;
}

// What the player did in this run, and what was stored before it.
struct LevelRun {
  int seconds = 10;
  bool goldGem = false;
  int storedTime = 0;  // 0: the level has no time yet
  const char* storedMedal = nullptr;
  int storedScore = 0;
  // The default of 1 is not a multiple of three, so no new-skin notice appears unless a test asks
  // for one.
  int levelsCompleted = 1;  // easy + hard, as the goal left them
  bool helped = false;      // played with the helper on: the ball saved no time
};

// Each test gets its own store and engine, calls finish with a LevelRun, then reads the labels,
// animator flags and keys the awards screen left behind. finish can be called again within a test,
// since it loads the level afresh and looks its objects up again.
class AwardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gr::registerAudioComponents();
    gr::registerAnimComponents();
    gr::registerUiComponents();
    game::registerVocabularyComponents();
    registerLevelComponents();
    registerPresentationComponents();
    registerMenusComponents();
    std::string error;
    for (const char* star : {"Test Gold Star", "Test Silver Star", "Test Bronze Star"})
      ASSERT_TRUE(gr::SpriteLibrary::global().add(
          star,
          nlohmann::json::parse(R"({"size": [8, 8], "shapes": [{"type": "circle", "centre": [4, 4], "radius": 4}]})"),
          error))
          << error;
    t->setService<gr::PrefsStore>(prefs.get());
    ASSERT_TRUE(t->scenes().loadCatalogue(standInContent() + "/scenes/catalogue.json"));
  }

  // Plays the end of a run the way the ball and the goal do, then opens the awards.
  void finish(const LevelRun& run) {
    if (run.storedTime) prefs->setInt("LEVEL_3_TIME_KEY", run.storedTime);
    if (run.storedMedal) prefs->setString("Donut_MEDAL", run.storedMedal);
    // One value goes into the level score, the total and the previous total, as if Donut were the
    // only level scored so far.
    if (run.storedScore) {
      prefs->setInt("3_SCORE", run.storedScore);
      prefs->setInt("highScore", run.storedScore);
      prefs->setInt("previousHighScore", run.storedScore);
    }
    ASSERT_TRUE(t->scenes().loadScene("Donut"));
    t.step();
    timer = t->findObjectOfType<game::Timer>();
    scoring = t->findObjectOfType<game::Scoring>();
    ball = t->findObjectOfType<Ball>();
    timer->StartTimer();
    scoring->ResetScores();
    // The run's length is written straight into the timer, after StartTimer and ResetScores, so no
    // real waiting is needed and neither call can replace it.
    timer->timeStart = static_cast<float>(run.seconds);
    if (run.helped)
      t->find("Ball")->addComponent<HelperMode>()->helped = true;
    else
      timer->SaveTime(3);
    // The scene has the Ball disabled, so the test plays its part. A gem takes two writes, the
    // flag and the prize in the bonus points; with one alone the gem and the bonus on the screen
    // would disagree.
    ball->goldGemCollected = run.goldGem;
    if (run.goldGem) scoring->bonusPoints += scoring->goldGemPrize;
    // The easy key carries the whole sum; the hard count stays absent and adds nothing.
    prefs->setInt("Number of Easy Levels Completed", run.levelsCompleted);
    ASSERT_TRUE(t->scenes().loadSceneAdditive("Awards"));
    t.stepSeconds(2.5);  // both count-ups end
  }
  std::string label(const char* name) { return t->find(name)->getComponent<gr::Text>()->text; }
  bool popped(const char* name) { return t->find(name)->getComponent<gr::Animator>()->getBool("Pop"); }
  // The medal message without its random first word, which must be one of the list.
  std::string medalMessage() {
    const std::string text = label("Medal");
    const auto& words = t->findObjectOfType<LevelChanger>()->congratsList();
    // rfind with start 0 can match only at index 0, so this is a starts-with test. The added space
    // stops a word from matching the front of a longer one. The cut is made at w.size(), so the
    // result keeps its leading space, which is why the expected texts begin with one.
    for (const std::string& w : words)
      if (text.rfind(w + " ", 0) == 0) return text.substr(w.size());
    ADD_FAILURE() << "the message does not start with a congratulation word: " << text;
    return text;
  }
  // The controller's goldGemImg names the child Gold Gem, but the picture that shows or hides is
  // the RawImage on its parent frame.
  bool goldGemShown() { return t->find("Gold Gem Frame")->getComponent<gr::RawImage>()->enabled(); }

  // Declared before the engine and so destroyed after it: the engine is given only a bare pointer
  // to this store.
  std::unique_ptr<gr::PrefsStore> prefs = gr::PrefsStore::openInMemory();
  gr::test::TestEngine t{standInContent()};
  game::Timer* timer = nullptr;
  game::Scoring* scoring = nullptr;
  Ball* ball = nullptr;
};

// Nothing is stored beforehand, so each value is a new best and the total equals this level's
// score: 3 x 11 = 33 for the time plus 1000 for gold makes 1033.
TEST_F(AwardsTest, AFirstGoldFinishPopsTimeScoreTotalBonusAndMedal) {
  finish(LevelRun{.seconds = 10});
  EXPECT_EQ(label("Time"), "00:10");
  EXPECT_EQ(label("Bonus"), "33");    // 11 a second under the gold time of 13 s
  EXPECT_EQ(label("Score"), "1033");  // the bonus and the gold medal
  EXPECT_EQ(label("Total"), "1033");
  EXPECT_EQ(medalMessage(), " You won a Gold Medal!");
  for (const char* item : {"Time", "Bonus", "Score", "Total", "Medal"}) EXPECT_TRUE(popped(item)) << item;
  EXPECT_FALSE(goldGemShown());
  EXPECT_EQ(t->find("Medal Star")->getComponent<gr::Image>()->sprite.name, "Test Gold Star");
}

// Ten seconds would normally bring gold and 1033 points, so the unchanged 500 and the hidden star
// show that the result was ignored, not merely too low.
TEST_F(AwardsTest, AHelpedRunIsMarkedAndScoresAndStoresNothing) {
  finish(LevelRun{.seconds = 10, .storedScore = 500, .levelsCompleted = 3, .helped = true});
  EXPECT_EQ(label("Medal"), AwardsController::kHelpedRunMessage);
  EXPECT_EQ(label("Time"), "00:10");
  EXPECT_EQ(label("Score"), "-");
  EXPECT_EQ(label("Bonus"), "-");
  EXPECT_EQ(label("Total"), "500");
  for (const char* item : {"Time", "Score", "Bonus", "Medal", "Total"}) EXPECT_FALSE(popped(item)) << item;
  EXPECT_FALSE(t->find("Medal Star")->getComponent<gr::Image>()->enabled());
  EXPECT_FALSE(goldGemShown());
  EXPECT_EQ(prefs->getInt("3_SCORE"), 500);
  EXPECT_EQ(prefs->getInt("highScore"), 500);
  EXPECT_FALSE(prefs->hasKey("Donut_MEDAL"));
  EXPECT_FALSE(prefs->hasKey("LEVEL_3_TIME_KEY"));
  EXPECT_FALSE(prefs->hasKey("LeaderboardStar"));
  EXPECT_EQ(prefs->getInt("SkinsStar"), 10) << "the run counted for progress: a new skin still shows";
}

// 20 s is over the gold limit of 13 s, so the bonus is 0. The score is still 1000, the worth of
// gold, not the 200 a silver brings: the better medal already held decides. 1000 is below the
// stored 1033, so the total stays.
TEST_F(AwardsTest, ASlowerReplayWithoutTheGoldGemPopsNothing) {
  finish(LevelRun{.seconds = 20, .storedTime = 10, .storedMedal = "Gold Medal", .storedScore = 1033});
  EXPECT_EQ(label("Time"), "00:20");
  EXPECT_EQ(label("Bonus"), "0");
  EXPECT_EQ(label("Score"), "1000");
  EXPECT_EQ(label("Total"), "1033");
  EXPECT_EQ(medalMessage(), " But you already have a Gold Medal!");
  for (const char* item : {"Time", "Bonus", "Score", "Total", "Medal"}) EXPECT_FALSE(popped(item)) << item;
  EXPECT_FALSE(goldGemShown());
}

TEST(AwardsMessages, TheMedalMessageFollowsItsTable) {
  struct Case {
    const char* M;
    const char* P;
    bool G;
    const char* text;
    bool pop;
  };
  const Case cases[] = {
      {"Gold Medal", "", true, "W You won a Gold Medal AND you collected the GOLD GEM!!", true},
      {"Silver Medal", "Bronze Medal", false, "W You won a Silver Medal!", true},
      {"Bronze Medal", "", false, "W You won a Bronze Medal!", true},
      {"Silver Medal", "Silver Medal", true, "W You already have a Silver Medal but you did collect the GOLD GEM!!",
       false},
      {"Bronze Medal", "Bronze Medal", false, "W But you already have a Bronze Medal!", false},
      {"Silver Medal", "Gold Medal", true, "W Your best award so far is a Silver Medal, but you DID get the GOLD GEM!",
       false},
      {"Bronze Medal", "Silver Medal", false, "W Your best award so far is a Bronze Medal!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Both outputs start at the opposite of what is expected, so a MedalMessage that forgets to
    // write one of them fails. In the first row pop starts false and hidden starts true.
    bool pop = !c.pop;
    bool hidden = c.G;
    EXPECT_EQ(AwardsController::MedalMessage("W", c.M, c.P, c.G, &pop, &hidden), c.text);
    EXPECT_EQ(pop, c.pop);
    EXPECT_EQ(hidden, !c.G);
  }
}

// 20 s lies between gold at 13 and silver at 30, so no time bonus is due. The whole bonus of 1000
// is the gem prize, and 200 for silver brings the score to 1200.
TEST_F(AwardsTest, TheGoldGemShowsAndAFirstSilverIsNew) {
  finish(LevelRun{.seconds = 20, .goldGem = true});
  EXPECT_EQ(label("Bonus"), "1000");
  EXPECT_EQ(label("Score"), "1200");
  EXPECT_EQ(medalMessage(), " You won a Silver Medal AND you collected the GOLD GEM!!");
  EXPECT_TRUE(popped("Medal"));
  EXPECT_TRUE(goldGemShown());
  EXPECT_EQ(t->find("Medal Star")->getComponent<gr::Image>()->sprite.name, "Test Silver Star");
}

TEST_F(AwardsTest, EveryThirdCompletedLevelAnnouncesANewSkin) {
  struct Case {
    int levels;
    const char* icon;  // null: no notice
  };
  // 6 and 51 are multiples of three with an icon; 7 is not a multiple, and 54 is one but has no
  // icon.
  for (const Case& c : {Case{6, "Die Icon"}, Case{7, nullptr}, Case{51, "Chicken Icon"}, Case{54, nullptr}}) {
    SCOPED_TRACE(c.levels);
    // The cases share one fixture, so the store is emptied before each run. Otherwise case 7 would
    // find the SkinsStar key left by case 6.
    prefs->deleteAll();
    testing::internal::CaptureStderr();  // the test content has no icon sprites
    finish(LevelRun{.levelsCompleted = c.levels});
    testing::internal::GetCapturedStderr();
    gr::GameObject* notice = t->find("New Ball");
    if (!c.icon) {
      EXPECT_EQ(notice, nullptr) << "the notice stays hidden";
      EXPECT_FALSE(prefs->hasKey("SkinsStar"));
      continue;
    }
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(t->find("New Ball/Icon")->getComponent<gr::Image>()->sprite.name, c.icon);
    EXPECT_TRUE(t->find("New Ball/Icon")->getComponent<gr::Animator>()->getBool("Pop"));
    EXPECT_EQ(prefs->getInt("SkinsStar", 0), 10);
  }
}

TEST(AwardsIcons, SkinNamesByCompletedLevels) {
  EXPECT_EQ(AwardsController::NewBallIcon(3), "Fireball Icon");
  EXPECT_EQ(AwardsController::NewBallIcon(21), "Bucky Icon");
  EXPECT_EQ(AwardsController::NewBallIcon(39), "Yoyo Icon");
  EXPECT_EQ(AwardsController::NewBallIcon(48), "Spirit Icon");
  // 0, -3 and 54 all divide by three, so divisibility alone does not earn an icon. An empty name
  // means there is none.
  for (int none : {0, -3, 4, 52, 54}) EXPECT_EQ(AwardsController::NewBallIcon(none), "") << none;
}

TEST_F(AwardsTest, ATotalOf1000CountsUpAt500ASecondAndEndsOnIt) {
  finish(LevelRun{.seconds = 10});
  auto* awards = t->findObjectOfType<AwardsController>();
  gr::GameObject* total = t->find("Total");
  // finish has already run for 2.5 s, so the screen's own count-ups no longer write to this label.
  // Counting starts from 0, not from the 1033 on show: 500 a second gives about 500 after 1 s and
  // 1000 after 2 s.
  awards->startRoutine(awards->IncreaseNumber(gr::Handle<gr::GameObject>(total), 1000, 500, false));
  t.stepSeconds(1.0);
  EXPECT_NEAR(std::stoi(label("Total")), 500, 20);
  t.stepSeconds(1.1);
  EXPECT_EQ(label("Total"), "1000");
  // No step follows, so the routine has to write the label before its first wait.
  awards->startRoutine(awards->IncreaseNumber(gr::Handle<gr::GameObject>(total), 0, 0, false));
  EXPECT_EQ(label("Total"), "0") << "a goal of 0 shows at once";
}

}  // namespace
}  // namespace game::test
