// leaderboard_database.h -- the local leaderboard's own SQLite file: every score a
// player has reported to a leaderboard, with the date it was first reported.
//
// The only place of this folder that talks to SQLite. One table keyed by (application,
// leaderboard, player, score): reporting a score that is already there keeps its first
// date, so posting the same total again and again adds nothing. WAL mode with
// synchronous=NORMAL; each record is its own committed transaction. A file that is not
// a readable leaderboard is moved aside ("<file>.corrupt-<UTC time>") and started
// afresh. Not thread-safe; one owner on one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gr {

struct LeaderboardEntry {
  std::string player;
  std::int64_t score = 0;
  std::string date;  // "YYYY-MM-DD HH:MM" UTC, when this score was first reported
};

class LeaderboardDatabase {
 public:
  static constexpr const char* kFileName = "leaderboard.sqlite";

  // Opens or creates the file. `note` gets a message naming the file when a damaged
  // file was moved aside; null with `error` set when no file can be used.
  static std::unique_ptr<LeaderboardDatabase> open(const std::string& path, std::string* note, std::string* error);
  static std::unique_ptr<LeaderboardDatabase> openInMemory();
  ~LeaderboardDatabase();
  LeaderboardDatabase(const LeaderboardDatabase&) = delete;
  LeaderboardDatabase& operator=(const LeaderboardDatabase&) = delete;

  // False with `error` (naming the file) when the write did not reach the file.
  bool record(const std::string& applicationId, const std::string& leaderboardId, const LeaderboardEntry& entry,
              std::string* error);
  // The highest scores of the leaderboard, best first (ties: earliest first).
  std::vector<LeaderboardEntry> top(const std::string& applicationId, const std::string& leaderboardId,
                                    int limit) const;
  std::optional<LeaderboardEntry> best(const std::string& applicationId, const std::string& leaderboardId,
                                       const std::string& player) const;

  const std::string& path() const { return path_; }

 private:
  LeaderboardDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  std::vector<LeaderboardEntry> query(const char* sql, const std::vector<std::string>& texts, int limit) const;

  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace gr
