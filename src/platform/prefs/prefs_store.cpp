// prefs_store.cpp -- the in-memory copy of the preferences and its write-through.
#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/prefs/prefs_database.h"

namespace gr {

namespace {

template <class T>
const T* findAs(const std::map<std::string, PrefValue, std::less<>>& values, const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> db, std::string path, const std::vector<Entry>& rows)
    : db_(std::move(db)), path_(std::move(path)) {
  for (const Entry& row : rows) values_.insert_or_assign(row.key, row.value);
  if (const char* trace = std::getenv("GEMROLL_PREFS_TRACE"); trace && *trace && persistent())
    traceFd_ = ::open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

PrefsStore::~PrefsStore() {
  if (db_ && (clearPending_ || !unsaved_.empty())) flushPending();  // a last try
  if (traceFd_ >= 0) ::close(traceFd_);
}

// One write(2) per line, so a kill never leaves half a line or a line in a buffer.
void PrefsStore::trace(const std::string& line) const {
  if (traceFd_ < 0) return;
  const std::string text = line + "\n";
  if (::write(traceFd_, text.data(), text.size()) < 0) return;  // a diagnostic only
}

bool PrefsStore::readOnly() const {
  return db_ && db_->readOnly();
}

void PrefsStore::follow() const {
  if (db_ && transactionDepth_ == 0 && db_->changedElsewhere()) reload();
}

// The file's rows, with what this run set but could not write yet laid over them.
void PrefsStore::reload() const {
  std::vector<Entry> rows;
  PrefsDbFailure failure;
  if (!db_->reread(&rows, nullptr, &failure)) return;  // keep what we have; the next read retries
  std::map<std::string, PrefValue, std::less<>> fresh;
  if (!clearPending_)
    for (Entry& row : rows) fresh.insert_or_assign(std::move(row.key), std::move(row.value));
  for (const std::string& key : unsaved_)
    if (auto it = values_.find(key); it != values_.end()) fresh.insert_or_assign(key, it->second);
  values_ = std::move(fresh);
}

void PrefsStore::transaction(const std::function<void()>& change) {
  if (!db_ || db_->readOnly() || transactionDepth_ > 0) {
    follow();
    ++transactionDepth_;
    change();
    --transactionDepth_;
    return;
  }
  PrefsDbFailure failure;
  changedInTransaction_.clear();
  const bool began = db_->begin(&failure);
  if (!began) noteWriteFailure("start a change", failure.message);
  reload();  // inside the lock: the file as it is now
  ++transactionDepth_;
  change();
  --transactionDepth_;
  const bool committed = began && db_->commit(&failure);
  if (committed) trace("D");
  if (began && !committed) {
    noteWriteFailure("write a change", failure.message);
    // The rolled-back puts are memory only again: write them on the next chance.
    unsaved_.insert(changedInTransaction_.begin(), changedInTransaction_.end());
    flushPending();
  }
}

std::int32_t PrefsStore::getInt(const std::string& key, std::int32_t def) const {
  follow();
  const std::int32_t* value = findAs<std::int32_t>(values_, key);
  return value ? *value : def;
}

float PrefsStore::getFloat(const std::string& key, float def) const {
  follow();
  const float* value = findAs<float>(values_, key);
  return value ? *value : def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) const {
  follow();
  const std::string* value = findAs<std::string>(values_, key);
  return value ? *value : def;
}

bool PrefsStore::hasKey(const std::string& key) const {
  follow();
  return values_.find(key) != values_.end();
}

std::optional<PrefValue> PrefsStore::lookup(const std::string& key) const {
  follow();
  auto it = values_.find(key);
  return it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second);
}

void PrefsStore::setInt(const std::string& key, std::int32_t value) {
  set(key, value);
}
void PrefsStore::setFloat(const std::string& key, float value) {
  set(key, value);
}
void PrefsStore::setString(const std::string& key, const std::string& value) {
  set(key, value);
}

void PrefsStore::set(const std::string& key, PrefValue value) {
  follow();
  auto it = values_.find(key);
  const bool onDisk = !clearPending_ && !unsaved_.contains(key);
  if (it != values_.end() && onDisk && samePrefValue(it->second, value)) return;  // nothing to write
  values_.insert_or_assign(key, std::move(value));
  if (!db_) return;
  if (transactionDepth_ > 0) changedInTransaction_.insert(key);
  unsaved_.insert(key);
  flushPending();
}

void PrefsStore::deleteAll() {
  values_.clear();
  unsaved_.clear();
  if (!db_) return;
  clearPending_ = true;
  flushPending();
}

void PrefsStore::save() {
  if (!db_ || !flushPending()) return;
  PrefsDbFailure failure;
  if (!db_->checkpoint(&failure)) noteWriteFailure("write out the preferences", failure.message);
}

std::vector<PrefsStore::Entry> PrefsStore::list() const {
  follow();
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({.key = key, .value = value});
  return entries;
}

// Brings the file up to date with memory, in the order the changes were made:
// a pending clear first, then every key set since.
bool PrefsStore::flushPending() {
  PrefsDbFailure failure;
  if (clearPending_) {
    trace("C");
    if (!db_->deleteAll(&failure)) {
      noteWriteFailure("clear the preferences", failure.message);
      return false;
    }
    if (transactionDepth_ == 0) trace("D");
    clearPending_ = false;
  }
  while (!unsaved_.empty()) {
    auto key = unsaved_.begin();
    auto value = values_.find(*key);
    if (value != values_.end()) {
      trace("T\t" + *key + "\t" + std::string(prefTypeName(typeOf(value->second))) + "\t" +
            formatPrefValue(value->second));
      if (!db_->put(*key, value->second, &failure)) {
        noteWriteFailure("write \"" + *key + "\"", failure.message);
        return false;
      }
      if (transactionDepth_ == 0) trace("D");
    }
    unsaved_.erase(key);
  }
  noteWriteSuccess();
  return true;
}

// One message per run of failures, not one per set: the game may set every frame.
void PrefsStore::noteWriteFailure(const std::string& what, const std::string& message) {
  if (writeError_.empty()) {
    std::cerr << "prefs: could not " << what << " to " << (persistent() ? path_ : "the in-memory store") << ": "
              << message << "; keeping the values in memory and trying again on the next change\n";
  }
  writeError_ = message.empty() ? "unknown error" : message;
}

void PrefsStore::noteWriteSuccess() {
  writeError_.clear();
}

}  // namespace gr
