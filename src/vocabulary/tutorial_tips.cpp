// tutorial_tips.cpp -- reading the tips file and looking a tip up.
#include "vocabulary/tutorial_tips.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/json_document.h"

namespace game {

// Builds the list in a local vector and moves it to the caller only when every entry has passed,
// so a failed load leaves the caller's list as it was.
gr::Result TutorialTips::load(const std::string& file, std::vector<TutorialTip>& out) {
  std::ifstream in(file);
  if (!in) return gr::Result::fail("cannot read the tips file " + file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json doc;
  if (gr::Result r = gr::parseJsonText(buffer.str(), file, doc); !r) return r;
  // The tests run left to right: the key is looked up only once the document is known to be an
  // object that has it. An empty list is refused too.
  if (!doc.is_object() || !doc.contains("tips") || !doc["tips"].is_array() || doc["tips"].empty())
    return gr::Result::fail(file + ": $.tips: expected a list of tips");
  std::vector<TutorialTip> tips;
  for (std::size_t i = 0; i < doc["tips"].size(); ++i) {
    const auto& t = doc["tips"][i];
    // Entries count from 0 in messages, so a fault in the third tip is reported at $.tips[2].
    const std::string path = "$.tips[" + std::to_string(i) + "]";
    if (!t.is_object() || !t.contains("name") || !t["name"].is_string() || !t.contains("text") ||
        !t["text"].is_string() || t["text"].get<std::string>().empty())
      return gr::Result::fail(file + ": " + path + ": expected {\"name\": ..., \"text\": ...}");
    tips.push_back({t["name"].get<std::string>(), t["text"].get<std::string>()});
  }
  out = std::move(tips);
  return gr::Result::ok();
}

// Scans in file order, so the first of two tips with the same name wins. The text is returned as a
// copy.
std::optional<std::string> TutorialTips::textOf(const std::vector<TutorialTip>& tips, const std::string& name) {
  for (const TutorialTip& tip : tips)
    if (tip.name == name) return tip.text;
  return std::nullopt;
}

}  // namespace game
