// template_library.cpp -- template files and JSON-with-comments parsing.
#include "platform/core/template_library.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gr {

Result parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out) {
  try {
    out = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column.
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string what = e.what();
    const auto pos = what.find("parse error");
    if (pos != std::string::npos) what = what.substr(pos);
    return Result::fail(file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": bad JSON: " + what);
  }
  return Result::ok();
}

Result parseJsonFile(const std::string& file, nlohmann::json& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result::fail(file + ": cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return parseJsonText(ss.str(), file, out);
}

std::string TemplateLibrary::fileOf(const std::string& name) const {
  return contentDir_ + "/templates/" + name + ".json";
}

bool TemplateLibrary::exists(const std::string& name) const {
  return cache_.count(name) || std::filesystem::exists(fileOf(name));
}

std::shared_ptr<const nlohmann::json> TemplateLibrary::get(const std::string& name, std::string* error) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  const std::string file = fileOf(name);
  if (!std::filesystem::exists(file)) {
    if (error) *error = "no template named \"" + name + "\" (" + file + ")";
    return nullptr;
  }
  nlohmann::json j;
  Result r = parseJsonFile(file, j);
  if (!r) {
    if (error) *error = r.message();
    return nullptr;
  }
  auto def = std::make_shared<const nlohmann::json>(std::move(j));
  cache_[name] = def;
  return def;
}

void TemplateLibrary::add(const std::string& name, nlohmann::json def) {
  cache_[name] = std::make_shared<const nlohmann::json>(std::move(def));
}

}  // namespace gr
