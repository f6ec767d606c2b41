// leaderboard_database.cpp -- schema, statements and the damaged-file fallback.
#include "platform/gameservices/leaderboard_database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace gr {

namespace {

// The score is part of the key: a player reporting 500, 700 and 500 again has two rows, not three.
// WITHOUT ROWID stores the rows in the primary key's own tree, with no second index to keep.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " application_id TEXT NOT NULL,"
    " leaderboard_id TEXT NOT NULL,"
    " player TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reported_at TEXT NOT NULL,"
    " PRIMARY KEY (application_id, leaderboard_id, player, score)"
    ") WITHOUT ROWID";
// OR IGNORE skips a row whose key exists, and the step still ends in SQLITE_DONE, so record()
// counts a repeated score as success.
constexpr const char* kInsert =
    "INSERT OR IGNORE INTO scores (application_id, leaderboard_id, player, score, reported_at)"
    " VALUES (?1, ?2, ?3, ?4, ?5)";
// Ordering the dates as text is ordering by time, because "YYYY-MM-DD HH:MM" has fixed width and
// puts the largest unit first.
constexpr const char* kTop =
    "SELECT player, score, reported_at FROM scores WHERE application_id = ?1 AND leaderboard_id = ?2"
    " ORDER BY score DESC, reported_at ASC LIMIT ?3";
// The player is ?4, not ?3, so that the limit has the same number here as in kTop and query() can
// bind both statements alike.
constexpr const char* kBest =
    "SELECT player, score, reported_at FROM scores"
    " WHERE application_id = ?1 AND leaderboard_id = ?2 AND player = ?4"
    " ORDER BY score DESC LIMIT ?3";
constexpr int kSchemaVersion = 1;

// Has no colon or space, so it can go into a file name. gmtime_r fills a local struct instead of a
// shared one, which matters because the board may be opened on a background thread.
std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Opens and checks one file; SQLite's message in `error` when it is not a usable board,
// and `damaged` set when the file itself is at fault (not a database, corrupt, or a
// table of that name from something else) rather than busy, newer or unwritable.
sqlite3* openChecked(const std::string& path, std::string& error, bool& damaged) {
  sqlite3* db = nullptr;
  damaged = false;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // `why` is a copy made before the close, as the text from sqlite3_errmsg belongs to the
  // connection. The close is needed even when opening failed, since SQLite usually hands out a
  // handle then too; closing null does nothing.
  auto failed = [&](const std::string& why) -> sqlite3* {
    error = why;
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff gives
    // 11, SQLITE_CORRUPT.
    const int code = db ? sqlite3_extended_errcode(db) & 0xff : rc & 0xff;
    damaged = damaged || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    sqlite3_close_v2(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return failed(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  // Waits up to two seconds for another connection's lock before giving up with SQLITE_BUSY. Set
  // ahead of the first statement that touches the file.
  sqlite3_busy_timeout(db, 2000);
  // SQLite reads the file lazily, so one that is not a database can open without complaint and
  // fail only here.
  if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed(sqlite3_errmsg(db));
  sqlite3_stmt* stmt = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  // Tested before the table is created or the version stamped, so a newer layout gets neither from
  // this code.
  if (version > kSchemaVersion)
    return failed("made by a newer version of the game (schema " + std::to_string(version) + ")");
  // IF NOT EXISTS accepts any table called scores without looking at its columns, which is why a
  // real query is prepared next.
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return failed(sqlite3_errmsg(db));
  // A table of that name from something else shows here, as does a damaged file.
  if (sqlite3_prepare_v2(db, kTop, -1, &stmt, nullptr) != SQLITE_OK) {
    damaged = true;
    return failed(sqlite3_errmsg(db));
  }
  sqlite3_finalize(stmt);
  // Stamped last, once the table has proved usable. A file already at version 1 skips this write.
  if (version == 0 && sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed(sqlite3_errmsg(db));
  return db;
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so `text` need not outlive the call.
void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The text is fetched before its length because fetching may convert the value, and the byte count
// must be that of the converted text. NULL becomes an empty string.
std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

}  // namespace

std::unique_ptr<LeaderboardDatabase> LeaderboardDatabase::open(const std::string& path, std::string* note,
                                                               std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An error here is not reported by itself: if the folder is missing, opening the file fails
  // below and gives the message. A bare file name has no parent and skips this.
  if (const fs::path dir = fs::path(path).parent_path(); !dir.empty()) fs::create_directories(dir, ec);
  std::string why;
  bool damaged = false;
  if (sqlite3* db = openChecked(path, why, damaged))
    return std::unique_ptr<LeaderboardDatabase>(new LeaderboardDatabase(db, path));
  // A file that is merely busy, newer or unwritable stays where it is, so its scores are not set
  // aside for a passing problem.
  if (!damaged || !fs::exists(path, ec)) {
    if (error) *error = "leaderboard: cannot use " + path + ": " + why;
    return nullptr;
  }
  // Keep the damaged file for a look, and start a fresh board.
  const std::string aside = path + ".corrupt-" + utcStamp();
  fs::rename(path, aside, ec);
  // SQLite pairs these files with the database by name; left behind, they would be taken as
  // belonging to the fresh board.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(path + suffix, ec);
  std::string again;
  sqlite3* db = ec ? nullptr : openChecked(path, again, damaged);
  if (!db) {
    if (error) *error = "leaderboard: cannot use " + path + ": " + why;
    return nullptr;
  }
  if (note)
    *note = "leaderboard: " + path + " was unreadable (" + why + "); moved it to " + aside + " and started afresh";
  return std::unique_ptr<LeaderboardDatabase>(new LeaderboardDatabase(db, path));
}

// Each ":memory:" connection is a database of its own that ends with the connection. The empty
// path makes record() say "the board" in its message.
std::unique_ptr<LeaderboardDatabase> LeaderboardDatabase::openInMemory() {
  std::string why;
  bool damaged = false;
  sqlite3* db = openChecked(":memory:", why, damaged);
  return db ? std::unique_ptr<LeaderboardDatabase>(new LeaderboardDatabase(db, "")) : nullptr;
}

LeaderboardDatabase::~LeaderboardDatabase() {
  sqlite3_close_v2(db_);
}

bool LeaderboardDatabase::record(const std::string& applicationId, const std::string& leaderboardId,
                                 const LeaderboardEntry& entry, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, kInsert, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    bindText(stmt, 1, applicationId);
    bindText(stmt, 2, leaderboardId);
    bindText(stmt, 3, entry.player);
    sqlite3_bind_int64(stmt, 4, entry.score);
    bindText(stmt, 5, entry.date);
    rc = sqlite3_step(stmt);
  }
  // Finalizing null does nothing, so a failed prepare can come through here as well; its code in
  // `rc` then leads to the error message.
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) return true;
  if (error)
    *error =
        "leaderboard: cannot write " + (path_.empty() ? std::string("the board") : path_) + ": " + sqlite3_errmsg(db_);
  return false;
}

// `texts` holds the application and the leaderboard, then optionally the player. A failed prepare
// gives an empty list, and an error while stepping ends the list early, so callers cannot tell
// either from a board with few scores.
std::vector<LeaderboardEntry> LeaderboardDatabase::query(const char* sql, const std::vector<std::string>& texts,
                                                         int limit) const {
  std::vector<LeaderboardEntry> rows;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return rows;
  bindText(stmt, 1, texts[0]);
  bindText(stmt, 2, texts[1]);
  sqlite3_bind_int(stmt, 3, limit);
  // Only kBest has a ?4; kTop is called with two texts.
  if (texts.size() > 2) bindText(stmt, 4, texts[2]);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    rows.push_back(
        {.player = columnText(stmt, 0), .score = sqlite3_column_int64(stmt, 1), .date = columnText(stmt, 2)});
  sqlite3_finalize(stmt);
  return rows;
}

std::vector<LeaderboardEntry> LeaderboardDatabase::top(const std::string& applicationId,
                                                       const std::string& leaderboardId, int limit) const {
  return query(kTop, {applicationId, leaderboardId}, limit);
}

std::optional<LeaderboardEntry> LeaderboardDatabase::best(const std::string& applicationId,
                                                          const std::string& leaderboardId,
                                                          const std::string& player) const {
  auto rows = query(kBest, {applicationId, leaderboardId, player}, 1);
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

}  // namespace gr
