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
  for (int n = 2; fs::symlink_status(candidate, ec).type() != fs::file_type::not_found; ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// The log belongs to the damaged file, so it goes with it; the index is rebuilt.
bool moveAside(const std::string& path, const std::string& aside, std::string* error) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
  fs::remove(path + "-shm", ec);
  return true;
}

void deliver(std::string message, std::string* warning) {
  if (warning)
    *warning = std::move(message);
  else if (!message.empty())
    std::cerr << message << '\n';
}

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
  PrefsDbFailure failure;
  if (auto db = PrefsDatabase::open(path, &rows, &failure)) {
    deliver("", warning);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), path, rows));
  }
  std::error_code ec;
  const bool fileExists = fs::symlink_status(path, ec).type() != fs::file_type::not_found;
  if (failure.kind != PrefsDbFailure::Kind::Damaged || !fileExists)
    return inMemoryAfter("prefs: cannot use " + path + ": " + failure.message, warning);

  const std::string aside = asideName(path);
  std::string moveError;
  if (!moveAside(path, aside, &moveError))
    return inMemoryAfter("prefs: " + path + " is damaged or unreadable (" + failure.message +
                             ") and could not be moved aside: " + moveError,
                         warning);
  std::string message = "prefs: " + path + " is damaged or unreadable (" + failure.message + "); moved it to " + aside;
  rows.clear();
  if (auto db = PrefsDatabase::open(path, &rows, &failure)) {
    deliver(message + " and started with empty preferences", warning);
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), path, rows));
  }
  return inMemoryAfter(message + ", but cannot create a new store: " + failure.message, warning);
}

std::unique_ptr<PrefsStore> PrefsStore::openInMemory() {
  std::vector<Entry> rows;
  PrefsDbFailure failure;
  auto db = PrefsDatabase::open(":memory:", &rows, &failure);  // null only when out of memory
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(db), "", {}));
}

}  // namespace gr
