// tutorial_tips.h -- the game's tutorial tips: each tip's name (as a pop-up volume
// names it) with the text shown for it, read from the tips file in the content folder.
// The tip pop-ups, the tips screen and the house ads all read this one file.
//
// Invariants: names match exactly, case included; a text keeps its line breaks as
// written (the "Controls" tip has a CR LF); a file that is missing, malformed or holds a
// tip without a name or text is refused with a message naming the file and the entry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace game {

struct TutorialTip {
  std::string name;
  std::string text;
};

struct TutorialTips {
  TutorialTips() = delete;

  // The tips file inside the content folder.
  static inline const std::string kFile = "text/tutorial_tips.json";
  // What a pop-up shows for a name the table does not hold.
  static inline const std::string kUnknownTip = "Didn't find the right tut tip name";

  static gr::Result load(const std::string& file, std::vector<TutorialTip>& out);
  // The text of the tip of exactly that name, if there is one.
  static std::optional<std::string> textOf(const std::vector<TutorialTip>& tips, const std::string& name);
};

}  // namespace game
