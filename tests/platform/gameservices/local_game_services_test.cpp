// local_game_services_test.cpp -- the built-in game-services SDK: its leaderboard file
// (ordering, dates, survival, damaged files) and its sign-in, report and screen rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/ads/main_thread_queue.h"
#include "platform/gameservices/game_services_subsystem.h"
#include "platform/gameservices/leaderboard_database.h"
#include "platform/gameservices/leaderboard_screen.h"
#include "platform/gameservices/local_game_services.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_components.h"
#include "test_engine.h"

namespace {

namespace fs = std::filesystem;

// A folder for one test, named after the process id and the running test so that parallel runs
// don't share it. It must be created inside a test, because current_test_info() is null outside
// one. The destructor deletes the folder with all it holds, including files that were moved aside.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("gemroll-board-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by a killed run could carry the same name; clearing
    // it first guarantees an empty start.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string file() const { return (path / gr::LeaderboardDatabase::kFileName).string(); }
};

gr::LeaderboardEntry entry(std::int64_t score, const char* date, const char* player = "Ann") {
  return {.player = player, .score = score, .date = date};
}

// Records 500, 1500, 1500 again and Bob's 900 on one board, and expects 1500, 900, 500: the repeat
// adds no row and does not renew the date.
TEST(LeaderboardDatabase, KeepsScoresBestFirstWithTheirFirstDate) {
  auto db = gr::LeaderboardDatabase::openInMemory();
  ASSERT_TRUE(db);
  std::string error;
  ASSERT_TRUE(db->record("app", "high", entry(500, "2024-01-01 10:00"), &error));
  ASSERT_TRUE(db->record("app", "high", entry(1500, "2024-01-02 10:00"), &error));
  ASSERT_TRUE(db->record("app", "high", entry(1500, "2024-02-09 10:00"), &error)) << "the same total again is fine";
  ASSERT_TRUE(db->record("app", "high", entry(900, "2024-01-03 10:00", "Bob"), &error));
  // These two scores beat everything on the board under test, so a query that ignored the board or
  // the app would put them first.
  ASSERT_TRUE(db->record("app", "other", entry(99999, "2024-01-03 10:00"), &error));
  ASSERT_TRUE(db->record("another app", "high", entry(77777, "2024-01-03 10:00"), &error));
  const auto top = db->top("app", "high", 10);
  ASSERT_EQ(top.size(), 3u) << "one row per distinct score, only this app's board";
  EXPECT_EQ(top[0].score, 1500);
  EXPECT_EQ(top[0].date, "2024-01-02 10:00") << "a repeated score keeps the date it was first reached";
  EXPECT_EQ(top[1].player, "Bob");
  EXPECT_EQ(top[2].score, 500);
  // The limit cuts the list: three rows are stored and two are asked for.
  EXPECT_EQ(db->top("app", "high", 2).size(), 2u);
  const auto best = db->best("app", "high", "Ann");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->score, 1500);
  // A player without a score gets an empty optional rather than a zero entry.
  EXPECT_FALSE(db->best("app", "high", "Cyd"));
}

// The inner block destroys the first database before the second open, so the score can only come
// back from the file.
TEST(LeaderboardDatabase, SurvivesReopening) {
  TempDir dir;
  {
    auto db = gr::LeaderboardDatabase::open(dir.file(), nullptr, nullptr);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->record("app", "high", entry(4242, "2024-03-03 03:03"), nullptr));
  }
  auto db = gr::LeaderboardDatabase::open(dir.file(), nullptr, nullptr);
  ASSERT_TRUE(db);
  const auto top = db->top("app", "high", 10);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].score, 4242);
}

TEST(LeaderboardDatabase, ADamagedFileIsMovedAsideAndTheBoardStartsAfresh) {
  TempDir dir;
  // Plain text in place of a database; open() must still succeed, with the path in the note and an
  // empty board.
  std::ofstream(dir.file()) << "this is not a database, just some words that fill a page of text.........";
  std::string note, error;
  auto db = gr::LeaderboardDatabase::open(dir.file(), &note, &error);
  ASSERT_TRUE(db) << error;
  EXPECT_NE(note.find(dir.file()), std::string::npos) << note;
  EXPECT_TRUE(db->top("app", "high", 10).empty());
  int asides = 0;
  for (const auto& f : fs::directory_iterator(dir.path))
    if (f.path().filename().string().find(".corrupt-") != std::string::npos) ++asides;
  EXPECT_EQ(asides, 1) << "the damaged file is kept for a look";
}

TEST(LeaderboardDatabase, AFileFromANewerGameIsLeftAlone) {
  TempDir dir;
  {
    auto db = gr::LeaderboardDatabase::open(dir.file(), nullptr, nullptr);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->record("app", "high", entry(1, "2024-01-01 00:00"), nullptr));
  }
  // The schema version is the big-endian word at byte 60 of the file's header.
  {
    // Opening for both input and output keeps the existing content, so only the four version bytes
    // change and the rest stays a sound database.
    std::fstream f(dir.file(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(60);
    // Read big-endian, these bytes make schema version 9, which open() has to refuse as newer than
    // it knows.
    const char version[4] = {0, 0, 0, 9};
    f.write(version, 4);
  }
  std::string error;
  EXPECT_FALSE(gr::LeaderboardDatabase::open(dir.file(), nullptr, &error));
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
  EXPECT_TRUE(fs::exists(dir.file())) << "not moved aside";
}

// The SDK on its own, with answers collected from its queue.
struct LocalSdk : ::testing::Test {
  // Declared first because the services and the SDK are both built on it; members are destroyed in
  // reverse order, so the queue outlives them.
  gr::MainThreadQueue queue;
  gr::PlayerServices services{queue};
  gr::LocalGameServices sdk{gr::GameServicesSettings{.applicationId = "app", .leaderboardHighScoreId = "high"}, "",
                            services, queue};
  // Empty until a callback runs, which tells "no answer yet" apart from a refusal.
  std::optional<bool> answer;
  gr::SuccessCallback record() {
    return [this](bool ok) { answer = ok; };
  }
  // Forgets any earlier answer before draining, so the result belongs to the callbacks run by this
  // drain. If none sets an answer the result is false, the same as a refusal.
  bool settle() {
    answer.reset();
    queue.drain();
    return answer.value_or(false);
  }
  // Configure, activate, then authenticate: the order the other tests follow too. The sign-in
  // counts only once settle() has drained the queue.
  void signIn() {
    sdk.initializeInstance(gr::ClientConfigurationBuilder().withPlayerName("Ann").build());
    sdk.activate();
    services.authenticateLocalUser(record());
    ASSERT_TRUE(settle());
  }
};

// Both calls are refused through the queue, and the SDK's report count stays at zero, so the
// refusal comes before the SDK is reached.
TEST_F(LocalSdk, NothingWorksBeforeActivation) {
  services.reportScore(10, "high", record());
  EXPECT_FALSE(answer.has_value()) << "answers come through the queue";
  EXPECT_FALSE(settle());
  services.authenticateLocalUser(record());
  EXPECT_FALSE(settle());
  EXPECT_EQ(sdk.counts().reports, 0) << "the SDK was never asked";
}

// Sends the same report before and after the sign-in, so only the sign-in can explain the change;
// the last report then varies the board id alone.
TEST_F(LocalSdk, ReportsNeedASignedInPlayerAndTheAccountsBoard) {
  sdk.initializeInstance(gr::ClientConfiguration{});
  sdk.activate();
  services.reportScore(10, "high", record());
  EXPECT_FALSE(settle()) << "not signed in yet";
  services.authenticateLocalUser(record());
  ASSERT_TRUE(settle());
  EXPECT_TRUE(services.localUserAuthenticated());
  EXPECT_FALSE(sdk.playerName().empty()) << "the device user's name by default";
  services.reportScore(10, "high", record());
  EXPECT_TRUE(settle());
  services.reportScore(10, "no such board", record());
  EXPECT_FALSE(settle());
}

// A second initializeInstance() drops the sign-in even though the SDK was already activated, and
// reports fail again until the player signs in anew.
TEST_F(LocalSdk, InitialisingAgainSignsThePlayerOut) {
  signIn();
  sdk.initializeInstance(gr::ClientConfiguration{});
  EXPECT_FALSE(sdk.authenticated());
  services.reportScore(10, "high", record());
  EXPECT_FALSE(settle());
}

TEST_F(LocalSdk, TheScreenShowsTopScoresAndThePlayersBest) {
  signIn();
  // A fixed clock makes the stored date predictable, so it can be compared exactly below.
  sdk.setClock([] { return std::string("2024-05-06 07:08"); });
  // Reported out of order on purpose: 300, 1200, 800 must come back with 1200 on top.
  for (int s : {300, 1200, 800}) {
    services.reportScore(s, "high", record());
    ASSERT_TRUE(settle());
  }
  const gr::LeaderboardContents c = sdk.contents("high");
  EXPECT_TRUE(c.signedIn);
  EXPECT_EQ(c.playerName, "Ann");
  ASSERT_EQ(c.top.size(), 3u);
  EXPECT_EQ(c.top[0].score, 1200);
  EXPECT_EQ(c.top[0].date, "2024-05-06 07:08");
  ASSERT_TRUE(c.best);
  EXPECT_EQ(c.best->score, 1200);
  EXPECT_TRUE(c.message.empty());
  sdk.initializeInstance(gr::ClientConfiguration{});
  EXPECT_FALSE(sdk.contents("high").message.empty()) << "signed out: a message instead of the table";
}

// The file starts opening on a worker when the SDK is made; the sign-in takes what that
// open made of it, and a score reported then is in the file for the next run.
TEST(LocalSdkFile, TheSignInTakesTheFileOpenedAheadWhateverItHeld) {
  TempDir dir;
  const gr::GameServicesSettings settings{.applicationId = "app", .leaderboardHighScoreId = "high"};
  // Each case puts something at the database path before the SDK is made. A damaged file can be
  // replaced, so the sign-in still works; a non-empty folder there makes it fail.
  const struct {
    const char* held;
    void (*lay)(const fs::path& file);
    bool signsIn;
  } cases[] = {
      {"nothing yet", [](const fs::path&) {}, true},
      {"a damaged file", [](const fs::path& f) { std::ofstream(f) << "not a database, only a page of words......"; },
       true},
      {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A numbered folder for each case, so nothing one case leaves behind reaches the next.
    const fs::path file = dir.path / std::to_string(n++) / gr::LeaderboardDatabase::kFileName;
    fs::create_directories(file.parent_path());
    c.lay(file);
    // Where the sign-in works, the first run reports a score and the second, with a new SDK on the
    // same file, looks for it. A case that can't sign in has nothing to carry over and runs once.
    for (int run = 0; run < (c.signsIn ? 2 : 1); ++run) {
      // Everything is rebuilt on each pass, and the SDK is destroyed at the end of it, so the
      // second run depends on the file and not on memory.
      gr::MainThreadQueue queue;
      gr::PlayerServices services{queue};
      gr::LocalGameServices sdk{settings, file.string(), services, queue};
      sdk.initializeInstance(gr::ClientConfigurationBuilder().withPlayerName("Ann").build());
      sdk.activate();
      std::optional<bool> answer;
      services.authenticateLocalUser([&](bool ok) { answer = ok; });
      queue.drain();
      ASSERT_EQ(answer.value_or(false), c.signsIn) << c.held;
      if (!c.signsIn) break;
      if (run == 0) {
        services.reportScore(4321, "high", [](bool) {});
        queue.drain();
      } else {
        const auto top = sdk.database()->top("app", "high", 10);
        // Exactly one row also shows that nothing from the damaged file got onto the new board.
        ASSERT_EQ(top.size(), 1u) << c.held;
        EXPECT_EQ(top[0].score, 4321) << c.held;
      }
    }
  }
  // Made and dropped before any sign-in, its open still under way: nothing is left running.
  gr::MainThreadQueue queue;
  // The block ends right after the SDK is made, so its destructor has to cope with a file that may
  // still be opening on the worker.
  gr::PlayerServices services{queue};
  { gr::LocalGameServices dropped{settings, (dir.path / "dropped.db").string(), services, queue}; }
}

// Covers both sides of the first comma, 999 and 1000, two commas in 1,234,567, and a minus sign
// that must not count as a digit.
TEST(GroupedDigits, PutsCommasEveryThreeDigits) {
  EXPECT_EQ(gr::groupedDigits(0), "0");
  EXPECT_EQ(gr::groupedDigits(999), "999");
  EXPECT_EQ(gr::groupedDigits(1000), "1,000");
  EXPECT_EQ(gr::groupedDigits(1234567), "1,234,567");
  EXPECT_EQ(gr::groupedDigits(-45000), "-45,000");
}

TEST(GameServicesSubsystem, ARowLayoutWithoutAPartTheScreenFillsIsRefusedAtInstall) {
  gr::test::TestEngine t;
  // Added before the install, since that is when the layout is checked. It has Rank and Score but
  // no Player, and the message must name both the template and the missing part.
  t->templates().add(gr::LeaderboardScreen::kRowTemplate,
                     nlohmann::json::parse(R"({"name": "Row", "children": [{"name": "Rank"}, {"name": "Score"}]})"));
  const gr::Result r = gr::installGameServices(t.engine(), "", nullptr);
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("Leaderboard Row"), std::string::npos) << r.message();
  EXPECT_NE(r.message().find("no part \"Player\""), std::string::npos) << r.message();
}

TEST(GameServicesSubsystem, TheScreenOpensOverTheGameAndItsButtonClosesIt) {
  gr::test::TestEngine t;
  // The UI subsystem goes in before the game services, whose leaderboard screen is built from UI
  // parts.
  t->addSubsystem(gr::makeUiSubsystem({1280.0f, 720.0f}));
  gr::GameServicesSubsystem* gs = nullptr;
  ASSERT_TRUE(gr::installGameServices(t.engine(), "", &gs));
  t.emptyScene();
  auto* screen = static_cast<gr::LeaderboardScreen*>(gs->sdk().view());
  ASSERT_NE(screen, nullptr);
  gs->sdk().initializeInstance({});
  gs->sdk().activate();
  gs->playerServices().authenticateLocalUser({});
  // A frame passes here so the sign-in is settled before the report. No frame passes between the
  // report and the screen, so finding Row 1 shows that the score is listed without waiting for
  // one.
  t.step();
  gs->playerServices().reportScore(2500, gs->settings().leaderboardHighScoreId, {});
  gs->playerServices().showLeaderboardUI(gs->settings().leaderboardHighScoreId);
  ASSERT_TRUE(screen->isOpen());
  EXPECT_NE(t->find("Leaderboard Screen/Panel/Row 1"), nullptr) << "the report just made is listed";
  screen->closeButton()->click();
  // The screen counts as closed as soon as the button is clicked; its object is looked up only
  // after another step.
  EXPECT_FALSE(screen->isOpen());
  t.step();
  EXPECT_EQ(t->find("Leaderboard Screen"), nullptr);
}

}  // namespace
