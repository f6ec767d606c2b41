// template_library.cpp -- template files and JSON-with-comments parsing.
#include "platform/core/template_library.h"

#include <filesystem>

namespace gr {

std::string TemplateLibrary::fileOf(const std::string& name) const {
  return contentDir_ + "/templates/" + name + ".json";
}

// Looks in the cache first because templates added in code may have no file. True does not promise
// that get succeeds, since the file is not parsed here.
bool TemplateLibrary::exists(const std::string& name) const {
  return cache_.count(name) || std::filesystem::exists(fileOf(name));
}

// Only successes are cached, so a missing or malformed file is looked up again on the next call.
std::shared_ptr<const nlohmann::json> TemplateLibrary::get(const std::string& name, std::string* error) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  const std::string file = fileOf(name);
  const std::string shown = "templates/" + name + ".json";
  if (!std::filesystem::exists(file)) {
    if (error) *error = "no template named \"" + name + "\" (" + shown + ")";
    return nullptr;
  }
  nlohmann::json j;
  Result r = parseJsonFile(file, j, shown);
  if (!r) {
    if (error) *error = r.message();
    return nullptr;
  }
  auto def = std::make_shared<const nlohmann::json>(std::move(j));
  cache_[name] = def;
  return def;
}

// Replaces a cached entry of that name; pointers already handed out keep the old definition.
void TemplateLibrary::add(const std::string& name, nlohmann::json def) {
  cache_[name] = std::make_shared<const nlohmann::json>(std::move(def));
}

}  // namespace gr
