// prefs_store.cpp -- the in-memory copy of the preferences and its write-through.
#include "platform/prefs/prefs_store.h"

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
}

PrefsStore::~PrefsStore() {
  if (db_ && (clearPending_ || !unsaved_.empty())) flushPending();  // a last try
}

std::int32_t PrefsStore::getInt(const std::string& key, std::int32_t def) const {
  const std::int32_t* value = findAs<std::int32_t>(values_, key);
  return value ? *value : def;
}

float PrefsStore::getFloat(const std::string& key, float def) const {
  const float* value = findAs<float>(values_, key);
  return value ? *value : def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) const {
  const std::string* value = findAs<std::string>(values_, key);
  return value ? *value : def;
}

bool PrefsStore::hasKey(const std::string& key) const {
  return values_.find(key) != values_.end();
}

std::optional<PrefValue> PrefsStore::lookup(const std::string& key) const {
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
  auto it = values_.find(key);
  const bool onDisk = !clearPending_ && !unsaved_.contains(key);
  if (it != values_.end() && onDisk && samePrefValue(it->second, value)) return;  // nothing to write
  values_.insert_or_assign(key, std::move(value));
  if (!db_) return;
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
    if (!db_->deleteAll(&failure)) {
      noteWriteFailure("clear the preferences", failure.message);
      return false;
    }
    clearPending_ = false;
  }
  while (!unsaved_.empty()) {
    auto key = unsaved_.begin();
    auto value = values_.find(*key);
    if (value != values_.end() && !db_->put(*key, value->second, &failure)) {
      noteWriteFailure("write \"" + *key + "\"", failure.message);
      return false;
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
