// prefs_database.h -- the SQLite file behind the preferences store.
//
// The only place that talks to SQLite. One table of (key, type, value) rows in WAL
// mode with synchronous=NORMAL: every put is its own committed transaction, so a put
// that returned survives a kill of the process at any later moment. Floats are kept
// as their 32-bit pattern, so they read back bit-exact (NaN and -0.0 included).
// Not thread-safe; one owner on one thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gr {

struct PrefsDbFailure {
  enum class Kind {
    Damaged,      // SQLite reports it corrupt or not a database: the file may be moved aside
    Unavailable,  // cannot be opened or written (permissions, read-only folder): leave it alone
    Busy,         // locked by another process: the file is fine, leave it alone
    Newer,        // written by a newer game with a schema this one does not know: leave it alone
    Other,        // disk full, out of memory, I/O error
  };
  Kind kind = Kind::Other;
  std::string message;  // SQLite's own words, e.g. "file is not a database"
};

class PrefsDatabase {
 public:
  // Opens or creates the file (":memory:" for a private in-memory database), checks
  // its integrity and schema, and reads every row into `rows` sorted by key. A row
  // whose value does not match its type is left out and named in `skipped`.
  static std::unique_ptr<PrefsDatabase> open(const std::string& path, std::vector<PrefEntry>* rows,
                                             PrefsDbFailure* failure, std::vector<std::string>* skipped = nullptr);
  // Opens an existing file for reading only (it can't be written): nothing in it changes.
  static std::unique_ptr<PrefsDatabase> openReadOnly(const std::string& path, std::vector<PrefEntry>* rows,
                                                     PrefsDbFailure* failure, std::vector<std::string>* skipped);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Each of these is one committed transaction; false with `failure` set when not.
  bool put(const std::string& key, const PrefValue& value, PrefsDbFailure* failure);
  bool deleteAll(PrefsDbFailure* failure);
  // Copies the write-ahead log into the main file and empties the log.
  bool checkpoint(PrefsDbFailure* failure);

  // True when another connection (another copy of the game, `prefs set`) committed a
  // change since this was last asked; cheap enough to ask before every read.
  bool changedElsewhere();
  // Every row again, as open() read them.
  bool reread(std::vector<PrefEntry>* rows, std::vector<std::string>* skipped, PrefsDbFailure* failure);
  // One write transaction around several puts: taken at once (no other writer can
  // slip in between what a caller reads in it and what it writes).
  bool begin(PrefsDbFailure* failure);
  bool commit(PrefsDbFailure* failure);
  void rollback();
  bool readOnly() const { return readOnly_; }

  // "ok", or SQLite's list of problems.
  std::string integrityReport();

 private:
  explicit PrefsDatabase(sqlite3* db) : db_(db) {}
  bool configure(PrefsDbFailure* failure);
  int userVersion();
  bool prepareStatements(PrefsDbFailure* failure);
  bool readAll(std::vector<PrefEntry>* rows, std::vector<std::string>* skipped, PrefsDbFailure* failure);
  bool checkVersion(PrefsDbFailure* failure);
  bool exec(const char* sql, PrefsDbFailure* failure);
  bool fail(int code, PrefsDbFailure* failure) const;
  bool readOnlyFailure(PrefsDbFailure* failure) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* dataVersion_ = nullptr;
  long long lastDataVersion_ = -1;
  bool readOnly_ = false;
};

// Integrity of the store file at `path`, opened on its own: "ok" or the problems
// (also a message when it can't be opened). For tools and tests.
std::string checkPrefsFileIntegrity(const std::string& path);

}  // namespace gr
