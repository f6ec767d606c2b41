// prefs_store.h -- the player's saved progress and settings: a persistent map from
// case-sensitive string keys to a 32-bit int, a 32-bit float or a string.
//
// Reads come from an in-memory copy that follows the file: when another process (a
// second copy of the game, `gemroll prefs`) changed it, the next read or set reloads
// it first, so nothing is written back from a stale copy. Every set writes through to
// the file before it returns, so a value that was set survives a crash or kill of the
// game. A read that asks for another type than the stored one returns the default, as
// for an absent key. When the file can't be written (disk full, I/O error, a read-only
// file), the value is kept in memory, the failure is reported once on stderr naming
// the file, and the next set or save() retries. Main thread only; no locking.
//
// With GEMROLL_PREFS_TRACE=FILE set, every write is logged to FILE for the fault
// harness: "T<tab>key<tab>type<tab>value" before it is tried, "C" before a clear, "D"
// once everything tried before it is on disk.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/prefs/prefs_value.h"

namespace gr {

class PrefsDatabase;

class PrefsStore {
 public:
  using Entry = PrefEntry;

  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens or creates "<dataDir>/prefs.sqlite", creating the folder. Never fails and
  // never throws away what it can read:
  //  - a file SQLite reports corrupt is renamed to "prefs.sqlite.corrupt-<UTC time>"
  //    and the store starts empty;
  //  - a file that can be read but not written is used read-only: the saved progress
  //    shows, changes stay in memory for this run;
  //  - a file that can't be opened at all, or one written by a newer game, is left
  //    alone and the store lives in memory for this run;
  //  - a row whose value does not match its type is skipped, the rest is used.
  // `warning` gets a message naming the file for each of these (stderr when null).
  static std::unique_ptr<PrefsStore> open(const std::string& dataDir, std::string* warning);
  // The same with the file path given directly.
  static std::unique_ptr<PrefsStore> openFile(const std::string& path, std::string* warning);
  // An existing file read but never written (`why` it can't be written goes into the
  // warning); null when it can't even be read. What open() falls back to.
  static std::unique_ptr<PrefsStore> openFileReadOnly(const std::string& path, const std::string& why,
                                                      std::string* warning);
  // A private, empty store that forgets everything when destroyed (tests, fallbacks).
  static std::unique_ptr<PrefsStore> openInMemory();

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The value under `key` when it holds that type, else `def`.
  std::int32_t getInt(const std::string& key, std::int32_t def = 0) const;
  float getFloat(const std::string& key, float def = 0.0f) const;
  std::string getString(const std::string& key, const std::string& def = "") const;
  bool hasKey(const std::string& key) const;
  // The value of whatever type `key` holds; nullopt when absent.
  std::optional<PrefValue> lookup(const std::string& key) const;

  // Each replaces whatever value of whatever type `key` held.
  void setInt(const std::string& key, std::int32_t value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void deleteAll();

  // Runs `change` as one write transaction on a fresh copy of the file: what it reads
  // is what the file holds now, and no other process writes in between, so values it
  // derives from others (totals, counters) lose nothing to a second copy of the game.
  // Nested calls join the outer one.
  void transaction(const std::function<void()>& change);

  // Writes out: retries anything a failed write left in memory only, then folds the
  // log into the main file. Sets are durable without it.
  void save();

  // Every key with its value, sorted by key (byte order).
  std::vector<Entry> list() const;

  // The file behind the store, or "" when it lives in memory.
  const std::string& path() const { return path_; }
  bool persistent() const { return !path_.empty(); }
  // The file can be read but not written: changes last only for this run.
  bool readOnly() const;
  // Why the last write did not reach the file; "" once everything is on disk.
  const std::string& writeError() const { return writeError_; }

 private:
  PrefsStore(std::unique_ptr<PrefsDatabase> db, std::string path, const std::vector<Entry>& rows);
  void set(const std::string& key, PrefValue value);
  void follow() const;  // reloads when another process changed the file
  void trace(const std::string& line) const;
  void reload() const;
  bool flushPending();
  void noteWriteFailure(const std::string& what, const std::string& message);
  void noteWriteSuccess();

  std::unique_ptr<PrefsDatabase> db_;
  std::string path_;
  mutable std::map<std::string, PrefValue, std::less<>> values_;
  std::set<std::string> unsaved_;  // set in memory, not yet on disk
  bool clearPending_ = false;      // deleteAll() not yet on disk
  int transactionDepth_ = 0;
  std::set<std::string> changedInTransaction_;
  int traceFd_ = -1;
  std::string writeError_;
};

// Where the player's data lives: $XDG_DATA_HOME/gemroll, else ~/.local/share/gemroll.
std::string defaultDataDir();

}  // namespace gr
