// house_ad_content.h -- what the built-in ads show: the game's own content. Cards take
// turns between a tutorial tip, a teaser of the next level the player has not opened
// yet, and the next ball skin still locked; a teaser with nothing left to tease gives
// way to a tip.
//
// Invariant: reads the saved progress only (never writes); the tips come from
// content/text/tutorial_tips.json and are shown in their file order, one per tip card.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_content.h"
#include "platform/core/result.h"
#include "vocabulary/tutorial_tips.h"

namespace gr {
class Engine;
}

namespace game {

class HouseAdContent : public gr::AdContentSource {
 public:
  using Tip = TutorialTip;

  // The tips file inside the content folder.
  static inline const std::string kTipsFile = TutorialTips::kFile;
  static gr::Result loadTips(const std::string& file, std::vector<Tip>& out);

  // The main and second colour of a skin by its name, when they are known.
  using SkinColours = std::function<std::optional<std::pair<gr::Color, gr::Color>>(const std::string& skinName)>;

  HouseAdContent(gr::Engine& engine, std::vector<Tip> tips, SkinColours skinColours = {});

  gr::AdCard nextCard(const std::string& placementId) override;

  // The three kinds of card; the teasers are absent when nothing is left to open.
  gr::AdCard tipCard();
  std::optional<gr::AdCard> levelTeaser() const;
  std::optional<gr::AdCard> skinTeaser() const;

 private:
  int readInt(const std::string& key) const;

  gr::Engine& engine_;
  std::vector<Tip> tips_;
  SkinColours skinColours_;
  int turn_ = 0;
  std::size_t nextTip_ = 0;
};

}  // namespace game
