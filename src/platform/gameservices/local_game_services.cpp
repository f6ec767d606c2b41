// local_game_services.cpp -- sign-in, reports and the screen of the on-device board.
#include "platform/gameservices/local_game_services.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/ads/main_thread_queue.h"

namespace gr {

namespace {

// Fixed width with the year first, as the board's tie-break by date needs. Scores from the same
// minute get equal dates.
std::string utcMinute() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

// The first variable that is set and not empty wins; "Player" is used when none is.
std::string deviceUserName() {
  for (const char* var : {"GEMROLL_PLAYER", "USER", "LOGNAME"})
    if (const char* v = std::getenv(var); v && v[0]) return v;
  return "Player";
}

}  // namespace

LocalGameServices::LocalGameServices(GameServicesSettings settings, std::string databasePath, PlayerServices& services,
                                     MainThreadQueue& answers)
    : settings_(std::move(settings)),
      databasePath_(std::move(databasePath)),
      services_(services),
      answers_(answers),
      now_(utcMinute) {
  if (databasePath_.empty()) return;
  // Opening starts early so that the file work need not wait for sign-in. The task gets its own
  // copy of the path and touches no member; openDatabase() collects the result.
  opening_ = std::async(std::launch::async, [path = databasePath_] {
    Opened o;
    o.db = LeaderboardDatabase::open(path, &o.note, &o.error);
    return o;
  });
}

LocalGameServices::~LocalGameServices() {
  if (services_.provider() == this) services_.setProvider(nullptr);
}

// The callback is posted rather than called, so it runs when the queue is drained and not inside
// the caller's request. An empty callback posts nothing.
void LocalGameServices::answer(const SuccessCallback& done, bool success) {
  if (done) answers_.post([done, success] { done(success); });
}

void LocalGameServices::initializeInstance(const ClientConfiguration& configuration) {
  ++counts_.initializations;
  configuration_ = configuration;
  initialized_ = true;
  // Only the sign-in is undone; an open db_ is kept for the next one.
  signedIn_ = false;
  playerName_.clear();
}

void LocalGameServices::activate() {
  ++counts_.activations;
  services_.setProvider(this);
}

// Returns at once when the board is already open. Otherwise the first call waits for the
// background opening if it is unfinished, and get() leaves the future invalid, so a sign-in after
// a failure tries the file again directly.
bool LocalGameServices::openDatabase() {
  if (db_) return true;
  if (databasePath_.empty()) {
    db_ = LeaderboardDatabase::openInMemory();
    return db_ != nullptr;
  }
  std::string note, error;
  if (opening_.valid()) {
    Opened o = opening_.get();
    db_ = std::move(o.db);
    note = std::move(o.note);
    error = std::move(o.error);
  } else {
    db_ = LeaderboardDatabase::open(databasePath_, &note, &error);
  }
  if (!note.empty()) std::fprintf(stderr, "gemroll: %s\n", note.c_str());
  if (!db_) std::fprintf(stderr, "gemroll: %s\n", error.c_str());
  return db_ != nullptr;
}

void LocalGameServices::authenticate(SuccessCallback done) {
  ++counts_.signIns;
  // Without initializeInstance() the board is not even opened. signedIn_ being true implies that
  // db_ is set, which reportScore() and contents() rely on when they use it unchecked.
  signedIn_ = initialized_ && openDatabase();
  playerName_ = signedIn_ ? (configuration_.playerName.empty() ? deviceUserName() : configuration_.playerName) : "";
  answer(done, signedIn_);
}

void LocalGameServices::reportScore(std::int64_t score, const std::string& leaderboardId, SuccessCallback done) {
  ++counts_.reports;
  // Only the one configured leaderboard exists; a report to another id is answered with false and
  // writes nothing.
  if (!signedIn_ || leaderboardId != settings_.leaderboardHighScoreId) return answer(done, false);
  std::string error;
  const bool ok = db_->record(settings_.applicationId, leaderboardId,
                              LeaderboardEntry{.player = playerName_, .score = score, .date = now_()}, &error);
  if (!ok) std::fprintf(stderr, "gemroll: %s\n", error.c_str());
  answer(done, ok);
}

LeaderboardContents LocalGameServices::contents(const std::string& leaderboardId) const {
  LeaderboardContents c;
  c.title = "Leaderboard";
  c.signedIn = signedIn_;
  c.playerName = playerName_;
  // Has to come before the queries, as db_ may be null while signed out.
  if (!signedIn_) {
    c.message = "Not signed in. Sign in to keep your scores.";
    return c;
  }
  if (leaderboardId != settings_.leaderboardHighScoreId) {
    c.message = "This leaderboard does not exist.";
    return c;
  }
  c.top = db_->top(settings_.applicationId, leaderboardId, kTopScores);
  c.best = db_->best(settings_.applicationId, leaderboardId, playerName_);
  if (c.top.empty()) c.message = "No scores yet.";
  return c;
}

void LocalGameServices::showLeaderboardUI(const std::string& leaderboardId) {
  ++counts_.screensShown;
  // The contents are a snapshot taken now: scores reported while the screen is open show only when
  // it is opened again. The callback is what the screen's close button runs.
  if (view_) view_->open(contents(leaderboardId), [this] { closeLeaderboard(); });
}

void LocalGameServices::closeLeaderboard() {
  if (view_ && view_->isOpen()) view_->close();
}

}  // namespace gr
