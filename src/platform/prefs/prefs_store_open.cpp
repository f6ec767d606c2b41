// prefs_store_open.cpp -- finding, opening and, when damaged, moving aside the store file.
#include <ctime>
#include <filesystem>
#include <iostream>

#include "platform/prefs/prefs_database.h"
#include "platform/prefs/prefs_store.h"

namespace gr {

namespace fs = std::filesystem;

namespace {

// "<path>.corrupt-20240131-235959", with "-2", "-3"... when that name is taken.
std::string asideName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path + ".corrupt-" + stamp;
  std::string candidate = base;
  std::error_code ec;
  // The status is that of the name itself, so a dangling link counts as taken too. The name must
  // be free because the rename in moveAside would replace a file already there. A third file moved
  // in the same second finds the plain name and "-2" taken and gets "-3".
  for (int n = 2; fs::symlink_status(candidate, ec).type() != fs::file_type::not_found; ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// The log belongs to the damaged file, so it goes with it; the index is rebuilt.
bool moveAside(const std::string& path, const std::string& aside, std::string* error) {
  std::error_code ec;
  // The main file goes first: if this rename fails, nothing has moved and the log still sits
  // beside the file it belongs to.
  fs::rename(path, aside, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  // A log left under the old name would sit beside the new database that openFile creates next at
  // the same path. Errors here are dropped, as the main file has already moved.
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return true;
}

void deliver(std::string message, std::string* warning) {
  // A caller's string is overwritten even by an empty message, so after an open with nothing to
  // report it is empty rather than stale.
  if (warning)
    *warning = std::move(message);
  else if (!message.empty())
    std::cerr << message << '\n';
}

std::string join(const std::string& a, const std::string& b) {
  return a.empty() ? b : b.empty() ? a : a + "\n" + b;
}

// One line for the rows a store left out, naming a few.
std::string skippedRows(const std::string& path, const std::vector<std::string>& keys) {
  if (keys.empty()) return "";
  std::string names;
  for (std::size_t i = 0; i < keys.size() && i < 3; ++i) names += (i ? ", \"" : "\"") + keys[i] + "\"";
  // Five keys a to e give: "a", "b", "c" and 2 more.
  if (keys.size() > 3) names += " and " + std::to_string(keys.size() - 3) + " more";
  return "prefs: " + path + ": skipped " + std::to_string(keys.size()) + " row" + (keys.size() == 1 ? "" : "s") +
         " whose value does not match its type (" + names + "); the rest is in use";
}

// Shared end of the paths that give up on the file; `message` comes without closing punctuation
// because the consequence is appended to it.
std::unique_ptr<PrefsStore> inMemoryAfter(std::string message, std::string* warning) {
  deliver(std::move(message) + "; preferences will not be saved this run", warning);
  return PrefsStore::openInMemory();
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& dataDir, std::string* warning) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return inMemoryAfter("prefs: cannot create the data folder " + dataDir + ": " + ec.message(), warning);
  return openFile((fs::path(dataDir) / kFileName).string(), warning);
}

std::unique_ptr<PrefsStore> PrefsStore::openFile(const std::string& path, std::string* warning) {
  std::vector<Entry> rows;
  std::vector<std::string> skipped;
  PrefsDbFailure failure;
  if (auto db = PrefsDatabase::open(path, &rows, &failure, &skipped)) {
    deliver(skippedRows(path, skipped), warning);
    // The constructor is private, so std::make_unique can't reach it.
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), path, rows));
  }
  std::error_code ec;
  const bool fileExists = fs::symlink_status(path, ec).type() != fs::file_type::not_found;
  // Tested before the branches below, so a newer game's file is neither opened read-only nor
  // renamed.
  if (failure.kind == PrefsDbFailure::Kind::Newer)
    return inMemoryAfter("prefs: " + path + " was left alone: " + failure.message, warning);
  // Past this branch the file exists and is reported damaged, the one case in which it gets
  // renamed.
  if (failure.kind != PrefsDbFailure::Kind::Damaged || !fileExists) {
    // Somebody's progress that we may not write: show it, keep changes for this run.
    if (fileExists)
      if (auto store = openFileReadOnly(path, failure.message, warning)) return store;
    return inMemoryAfter("prefs: cannot use " + path + ": " + failure.message + (fileExists ? "; left it alone" : ""),
                         warning);
  }

  const std::string aside = asideName(path);
  std::string moveError;
  if (!moveAside(path, aside, &moveError))
    return inMemoryAfter(
        "prefs: " + path + " is damaged (" + failure.message + ") and could not be moved aside: " + moveError, warning);
  std::string message = "prefs: " + path + " is damaged (" + failure.message + "); moved it to " + aside;
  // Anything the failed open put into rows must not reach the new store.
  rows.clear();
  if (auto db = PrefsDatabase::open(path, &rows, &failure)) {
    deliver(message + " and started with empty preferences", warning);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), path, rows));
  }
  return inMemoryAfter(message + ", but cannot create a new store: " + failure.message, warning);
}

std::unique_ptr<PrefsStore> PrefsStore::openFileReadOnly(const std::string& path, const std::string& why,
                                                         std::string* warning) {
  std::vector<Entry> rows;
  std::vector<std::string> skipped;
  PrefsDbFailure failure;
  auto db = PrefsDatabase::openReadOnly(path, &rows, &failure, &skipped);
  // Leaves `warning` untouched, so openFile can go on to the in-memory store and report that
  // instead.
  if (!db) return nullptr;
  deliver(join("prefs: cannot save to " + path + " (" + why +
                   "); showing the saved progress, changes last for this run only",
               skippedRows(path, skipped)),
          warning);
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), path, rows));
}

std::unique_ptr<PrefsStore> PrefsStore::openInMemory() {
  std::vector<Entry> rows;
  PrefsDbFailure failure;
  auto db = PrefsDatabase::open(":memory:", &rows, &failure);  // null only when out of memory
  // The empty path makes persistent() false. With a null db_ the store still works from values_
  // alone.
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), "", {}));
}

}  // namespace gr
