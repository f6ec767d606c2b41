// prefs_database.cpp -- SQLite schema, statements and error mapping of the store file.
#include "platform/prefs/prefs_database.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace gr {

namespace {

// Keeps typed preferences in one SQLite table and turns SQLite's result codes into a few failure
// kinds a caller can act on. Opening goes through configuration, integrity and version checks,
// statement preparation and a first read of the rows; a failed step drops the half-built object,
// whose destructor releases the handle. The prepared statements live as long as the connection and
// are reset after each use, so they can run again. Writes commit on their own unless the caller
// has begun a transaction around them.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL"  // no affinity: SQLite keeps what we bind
    ") WITHOUT ROWID";
// The key is the primary key, so a second put of the same key replaces the whole row, its type
// included.
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kSelect = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr int kSchemaVersion = 1;
// SQLite keeps retrying a locked file for up to this long before it reports busy, so a brief write
// by another process does not surface as a failure.
constexpr int kBusyTimeoutMs = 2000;

// Only SQLite's own verdict of corruption makes a file damaged; a file that merely
// can't be opened or written is somebody's good progress behind a permission.
PrefsDbFailure::Kind kindOf(int code) {
  // The low byte holds the primary code, and the connections opened for the store report extended
  // ones. For example 517, a variant of busy, masks to 5, which is SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return PrefsDbFailure::Kind::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return PrefsDbFailure::Kind::Unavailable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PrefsDbFailure::Kind::Busy;
    default:
      return PrefsDbFailure::Kind::Other;
  }
}

void setFailure(PrefsDbFailure* failure, PrefsDbFailure::Kind kind, std::string message) {
  if (failure) *failure = {.kind = kind, .message = std::move(message)};
}

std::string columnString(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its length, because fetching may convert the column and the byte
  // count must describe the converted text. Using the count keeps embedded zero bytes; a NULL
  // column becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Every row of PRAGMA integrity_check, joined; "ok" when the file is sound.
std::string integrityRows(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  std::string report;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (!report.empty()) report += '\n';
    report += columnString(stmt, 0);
  }
  // A check that breaks off midway reports SQLite's error in place of the rows gathered so far.
  // The message is copied before finalize can change it.
  if (rc != SQLITE_DONE) report = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return report;
}

// The first problem of an integrity report and how many follow, on one line.
std::string firstProblem(const std::string& report) {
  std::vector<std::string> problems;
  // When no newline is left, `end` becomes the report's size and `start` moves one past it, which
  // ends the loop. Lines beginning with "***" are headings, not problems: "*** in database main
  // ***", "A", "B", "C" gives "A (and 2 more problems)".
  for (size_t start = 0; start <= report.size();) {
    size_t end = std::min(report.find('\n', start), report.size());
    if (std::string line = report.substr(start, end - start); !line.empty() && !line.starts_with("***"))
      problems.push_back(std::move(line));
    start = end + 1;
  }
  // With nothing but headings or empty lines, the report is returned whole, so no text is lost.
  if (problems.empty()) return report;
  if (problems.size() == 1) return problems[0];
  return problems[0] + " (and " + std::to_string(problems.size() - 1) + " more problems)";
}

// A stored row back to a value; nullopt when the type and the stored class disagree.
std::optional<PrefValue> decodeValue(PrefType type, sqlite3_stmt* stmt, int column) {
  // The storage class is read before any text access, since a conversion would make it unreliable.
  const int storage = sqlite3_column_type(stmt, column);
  const sqlite3_int64 number = storage == SQLITE_INTEGER ? sqlite3_column_int64(stmt, column) : 0;
  switch (type) {
    case PrefType::Int:
      // SQLite integers have 64 bits, so the range is tested before narrowing: a stored 2147483648
      // is refused rather than wrapped to a negative number.
      if (storage != SQLITE_INTEGER || number < std::numeric_limits<std::int32_t>::min() ||
          number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return PrefValue(static_cast<std::int32_t>(number));
    case PrefType::Float:
      // A float is stored as its bit pattern read as an unsigned number, so the valid range is 0
      // to 4294967295. 1.0 is stored as 1065353216; a REAL value in the column is refused.
      if (storage != SQLITE_INTEGER || number < 0 || number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
      return PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    case PrefType::String:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return PrefValue(columnString(stmt, column));
  }
  return std::nullopt;
}

int bindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
  switch (typeOf(value)) {
    case PrefType::Int:
      return sqlite3_bind_int64(stmt, index, std::get<std::int32_t>(value));
    case PrefType::Float:
      // Going through uint32 keeps the number non-negative, as decodeValue() requires: -0.0
      // becomes 2147483648.
      return sqlite3_bind_int64(stmt, index, std::bit_cast<std::uint32_t>(std::get<float>(value)));
    case PrefType::String: {
      const std::string& text = std::get<std::string>(value);
      // SQLITE_STATIC makes SQLite keep the pointer without copying, so `value` must outlive the
      // step. put() steps and clears the binding before it returns.
      return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  return SQLITE_MISUSE;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const std::string& path, std::vector<PrefEntry>* rows,
                                                   PrefsDbFailure* failure, std::vector<std::string>* skipped) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The handle is wrapped before the result is tested, because SQLite usually supplies one even
  // when opening fails. It carries the error message and still has to be closed.
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  if (rc != SQLITE_OK) {
    db->fail(rc, failure);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  // The order matters: configure() creates the table that the statements need, and readAll() steps
  // the prepared select. When reading fails partway, `rows` may already hold some entries.
  if (!db->configure(failure) || !db->prepareStatements(failure) || !db->readAll(rows, skipped, failure))
    return nullptr;
  return db;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::openReadOnly(const std::string& path, std::vector<PrefEntry>* rows,
                                                           PrefsDbFailure* failure, std::vector<std::string>* skipped) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(raw));
  db->readOnly_ = true;
  if (rc != SQLITE_OK) {
    db->fail(rc, failure);
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (const std::string report = integrityRows(raw); report != "ok") {
    // Reported as Unavailable, not Damaged, so a file opened only for reading is not marked as one
    // to move aside.
    setFailure(failure, PrefsDbFailure::Kind::Unavailable, "cannot read it: " + firstProblem(report));
    return nullptr;
  }
  if (!db->checkVersion(failure)) return nullptr;
  if (sqlite3_prepare_v3(raw, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &db->select_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(raw, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &db->dataVersion_, nullptr) !=
          SQLITE_OK) {
    db->fail(sqlite3_extended_errcode(raw), failure);
    return nullptr;
  }
  if (!db->readAll(rows, skipped, failure)) return nullptr;
  db->changedElsewhere();  // the version the rows were read at
  return db;
}

// Finalizing a null statement and closing a null handle do nothing, so this also serves objects
// whose opening stopped early. The statements go first, since an unfinalized one would keep the
// connection alive after the close.
PrefsDatabase::~PrefsDatabase() {
  sqlite3_finalize(put_);
  sqlite3_finalize(select_);
  sqlite3_finalize(dataVersion_);
  sqlite3_close_v2(db_);  // the last connection checkpoints and removes the log
}

bool PrefsDatabase::readOnlyFailure(PrefsDbFailure* failure) const {
  setFailure(failure, PrefsDbFailure::Kind::Unavailable, "the store file can only be read");
  return false;
}

bool PrefsDatabase::fail(int code, PrefsDbFailure* failure) const {
  // Without a handle, as when SQLite could not allocate one, the generic text for the code is used
  // instead.
  setFailure(failure, kindOf(code), db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
  return false;
}

bool PrefsDatabase::exec(const char* sql, PrefsDbFailure* failure) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK || fail(rc, failure);
}

// WAL with synchronous=NORMAL: a commit is a write() of the log, which a process
// kill can't undo; only a power cut can lose the last commits, never the file.
bool PrefsDatabase::configure(PrefsDbFailure* failure) {
  // Set before the journal mode is changed, because that change can itself need a lock held by
  // another process.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  const std::string mode = rc == SQLITE_ROW ? columnString(stmt, 0) : std::string();
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return fail(rc, failure);
  if (mode != "wal" && mode != "memory") {
    setFailure(failure, PrefsDbFailure::Kind::Other, "could not switch to write-ahead logging (mode " + mode + ")");
    return false;
  }
  if (!exec("PRAGMA synchronous=NORMAL", failure)) return false;
  if (const std::string report = integrityRows(db_); report != "ok") {
    setFailure(failure, PrefsDbFailure::Kind::Damaged, "integrity check failed: " + firstProblem(report));
    return false;
  }
  // The version is tested before the table is created, so a store with a newer schema gets no
  // table from this code.
  if (!checkVersion(failure) || !exec(kCreateTable, failure)) return false;
  // A new file has version 0 and is stamped with 1 once its table exists; a file already at 1 is
  // not written again.
  return userVersion() != 0 || exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), failure);
}

// A newer game may have changed what rows mean: read nothing and write nothing.
bool PrefsDatabase::checkVersion(PrefsDbFailure* failure) {
  const int version = userVersion();
  if (version <= kSchemaVersion) return true;
  setFailure(failure, PrefsDbFailure::Kind::Newer,
             "written by a newer version of the game (store version " + std::to_string(version) +
                 ", this game knows up to " + std::to_string(kSchemaVersion) + ")");
  return false;
}

int PrefsDatabase::userVersion() {
  sqlite3_stmt* stmt = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    version = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  return version;
}

// The data version is noted before open() reads the rows. A commit landing between the two is then
// reported by the next changedElsewhere(), at worst causing one extra reread.
bool PrefsDatabase::prepareStatements(PrefsDbFailure* failure) {
  if (sqlite3_prepare_v3(db_, kPut, -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db_, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &dataVersion_, nullptr) ==
          SQLITE_OK) {
    changedElsewhere();  // the version the rows are read at
    return true;
  }
  // A plain error here means the table exists but is not ours (other columns).
  if (sqlite3_errcode(db_) != SQLITE_ERROR) return fail(sqlite3_extended_errcode(db_), failure);
  setFailure(failure, PrefsDbFailure::Kind::Damaged, std::string("unexpected table layout: ") + sqlite3_errmsg(db_));
  return false;
}

bool PrefsDatabase::readAll(std::vector<PrefEntry>* rows, std::vector<std::string>* skipped, PrefsDbFailure* failure) {
  int rc;
  while ((rc = sqlite3_step(select_)) == SQLITE_ROW) {
    std::string key = columnString(select_, 0);
    const std::optional<PrefType> type = prefTypeFromName(columnString(select_, 1));
    std::optional<PrefValue> value = type ? decodeValue(*type, select_, 2) : std::nullopt;
    if (!value) {  // one bad row costs that row only
      if (skipped) skipped->push_back(std::move(key));
      continue;
    }
    if (rows) rows->push_back({.key = std::move(key), .value = std::move(*value)});
  }
  // Resetting ends the read and rewinds the statement, which lets reread() step it again.
  sqlite3_reset(select_);
  return rc == SQLITE_DONE || fail(rc, failure);
}

// SQLite's data_version moves when another connection commits, not for commits made here. The
// first call only sets the starting point, as -1 means none yet. Going from 3 to 4 gives true once
// and false on the next call, so the caller must reread when told. A failed step keeps the old
// number and reports no change.
bool PrefsDatabase::changedElsewhere() {
  if (!dataVersion_) return false;
  long long version = lastDataVersion_;
  if (sqlite3_step(dataVersion_) == SQLITE_ROW) version = sqlite3_column_int64(dataVersion_, 0);
  sqlite3_reset(dataVersion_);
  const bool changed = lastDataVersion_ >= 0 && version != lastDataVersion_;
  lastDataVersion_ = version;
  return changed;
}

// Entries are appended, so the caller should pass empty vectors to avoid mixing in the previous
// read.
bool PrefsDatabase::reread(std::vector<PrefEntry>* rows, std::vector<std::string>* skipped, PrefsDbFailure* failure) {
  return readAll(rows, skipped, failure);
}

bool PrefsDatabase::begin(PrefsDbFailure* failure) {
  // IMMEDIATE takes the write lock here, not at the first put, so a competing writer shows up as a
  // failure before anything has been read or changed.
  return exec("BEGIN IMMEDIATE", failure);
}

bool PrefsDatabase::commit(PrefsDbFailure* failure) {
  if (exec("COMMIT", failure)) return true;
  // A failed COMMIT can leave the transaction open, which would make the next begin() fail. The
  // failure was filled in before this, so the rollback cannot overwrite its message.
  rollback();
  return false;
}

void PrefsDatabase::rollback() {
  // Autocommit is off only inside a transaction, so calling this when SQLite has already rolled
  // back does nothing.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PrefsDatabase::put(const std::string& key, const PrefValue& value, PrefsDbFailure* failure) {
  if (readOnly_) return readOnlyFailure(failure);
  const std::string_view type = prefTypeName(typeOf(value));
  int rc = sqlite3_bind_text64(put_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(put_, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) rc = bindValue(put_, 3, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(put_);
  // Runs on failure too: the reset readies the statement for the next put, and clearing drops
  // pointers into the caller's strings. `rc` still holds the first error, because these results
  // are not assigned to it.
  sqlite3_reset(put_);
  sqlite3_clear_bindings(put_);
  return rc == SQLITE_DONE || fail(rc, failure);
}

bool PrefsDatabase::deleteAll(PrefsDbFailure* failure) {
  if (readOnly_) return readOnlyFailure(failure);
  return exec("DELETE FROM prefs", failure);
}

bool PrefsDatabase::checkpoint(PrefsDbFailure* failure) {
  // TRUNCATE cuts the log file to zero bytes after copying it into the main file.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy means a reader elsewhere holds the log; every commit is already durable.
  return rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY || fail(rc, failure);
}

std::string PrefsDatabase::integrityReport() {
  return integrityRows(db_);
}

std::string checkPrefsFileIntegrity(const std::string& path) {
  sqlite3* db = nullptr;
  // Without the CREATE flag, a missing file yields a "cannot open" message instead of a new empty
  // database that would pass the check.
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::string report = rc == SQLITE_OK ? integrityRows(db) : std::string("cannot open: ") + sqlite3_errstr(rc);
  sqlite3_close_v2(db);
  return report;
}

}  // namespace gr
