// house_ad_content.cpp -- choosing and wording the house ad cards.
#include "services/house_ad_content.h"

#include "platform/core/engine.h"
#include "platform/core/json_document.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/ball_skin_names.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/pref_keys.h"

namespace game {

namespace {

// Builds the text and colours of one ad card per request. nextCard advances a turn counter and
// asks the matching builder; the two teasers read the preferences store again on each call, so a
// card follows progress made since the last one. They are const and may return nothing, while
// tipCard always yields a card and alone moves the tip counter. The engine is held by reference
// and must outlive this object.
const gr::Color kTipAccent = gr::rgba(0.98f, 0.78f, 0.20f);
const gr::Color kLevelAccent = gr::rgba(0.30f, 0.80f, 1.00f);
const gr::Color kSkinAccent = gr::rgba(1.00f, 0.45f, 0.70f);

// The card shows line breaks as "\n" only.
std::string plainLines(std::string text) {
  // Each pass shortens the text by one character, so the loop ends. Searching from the start again
  // also catches a pair formed by a replacement: "\r\r\n" becomes "\r\n", then "\n". A lone "\r"
  // stays.
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
  return text;
}

std::string quoted(const std::string& name) {
  return "\"" + name + "\"";
}

}  // namespace

gr::Result HouseAdContent::loadTips(const std::string& file, std::vector<Tip>& out) {
  const gr::Result r = TutorialTips::load(file, out);
  return r ? r : gr::Result::fail("house ads: " + r.message());
}

HouseAdContent::HouseAdContent(gr::Engine& engine, std::vector<Tip> tips, SkinColours skinColours)
    : engine_(engine), tips_(std::move(tips)), skinColours_(std::move(skinColours)) {}

int HouseAdContent::readInt(const std::string& key) const {
  const gr::PrefsStore* prefs = engine_.service<gr::PrefsStore>();
  // No store and no saved key both read as 0, the same as a new game.
  return prefs ? prefs->getInt(key, 0) : 0;
}

gr::AdCard HouseAdContent::nextCard(const std::string& /*placementId*/) {
  std::optional<gr::AdCard> card;
  // Turns run 0 tip, 1 level, 2 skin, 3 tip. The counter moves on even when a teaser comes back
  // empty, so an exhausted teaser can't hold up the others.
  switch (turn_++ % 3) {
    case 1:
      card = levelTeaser();
      break;
    case 2:
      card = skinTeaser();
      break;
    default:
      break;
  }
  return card ? *card : tipCard();
}

gr::AdCard HouseAdContent::tipCard() {
  gr::AdCard card;
  card.headline = "Did you know?";
  card.accent = kTipAccent;
  card.footer = "Gemroll tips";
  if (!tips_.empty()) {
    // The empty check above keeps this modulo from dividing by zero. With three tips the indices
    // run 0, 1, 2, 0.
    const Tip& tip = tips_[nextTip_++ % tips_.size()];
    card.headline = tip.name + ": did you know?";
    card.body = plainLines(tip.text);
  }
  return card;
}

// The first level the level menus would still show locked.
std::optional<gr::AdCard> HouseAdContent::levelTeaser() const {
  gr::AdCard card;
  card.accent = kLevelAccent;
  card.background = gr::rgba(0.006f, 0.030f, 0.060f);
  // A gold gem counts like a finished level: 20 completed and 3 gems give 23, so level 24 is open
  // and 25 is teased.
  const int easyOpen = readInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED) +
                       readInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS);
  const int nextEasy = easyOpen + 2;  // easy level n opens when n - 1 <= completed + gold gems
  if (nextEasy <= LevelCatalogue::LAST_EASY_LEVEL) {
    card.headline = "Coming up: level " + std::to_string(nextEasy);
    card.body = quoted(LevelCatalogue::levelName(nextEasy));
    card.footer = "Finish the level before it, or take a gold gem, to open it.";
    return card;
  }
  // Reached with exactly 34: all 35 easy levels are open, since 34 + 2 passes the last one, but
  // the bonus levels still need one more.
  if (easyOpen < GlobalConstants::INT_OF_EASY_LEVELS) {
    card.headline = "Bonus levels ahead";
    card.body = quoted(LevelCatalogue::levelName(LevelCatalogue::FIRST_HARD_LEVEL)) + " and " +
                std::to_string(GlobalConstants::INT_OF_HARD_LEVELS - 1) + " more hard levels";
    card.footer = "They open once 35 easy levels are done; gold gems count too.";
    return card;
  }
  const int hardOpen = readInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED) +
                       readInt(GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS);
  // The first hard level opens with the group, so the teaser starts one later: with hardOpen 0 it
  // is 36 + 0 + 1 = 37, shown as bonus level 2. With 26 it is 63, past the last level, and there
  // is no card.
  const int nextHard = LevelCatalogue::FIRST_HARD_LEVEL + hardOpen + 1;
  if (nextHard > LevelCatalogue::LAST_LEVEL) return std::nullopt;
  card.headline = "Coming up: bonus level " + std::to_string(nextHard - LevelCatalogue::LAST_EASY_LEVEL);
  card.body = quoted(LevelCatalogue::levelName(nextHard));
  card.footer = "Finish the bonus level before it, or take a gold gem, to open it.";
  return card;
}

// The first ball skin without its unlock key.
std::optional<gr::AdCard> HouseAdContent::skinTeaser() const {
  const gr::PrefsStore* prefs = engine_.service<gr::PrefsStore>();
  // Gold gems are left out here, unlike in the level teaser.
  const int completed = readInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED) +
                        readInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED);
  // Skin 0 is skipped because every player has it. Without a store each skin counts as locked, so
  // skin 1 is shown.
  for (int skin = 1; skin < BallSkinNames::SKIN_COUNT; ++skin) {
    if (prefs && prefs->hasKey(PrefKeys::skinUnlockKey(skin))) continue;
    gr::AdCard card;
    card.accent = kSkinAccent;
    card.background = gr::rgba(0.045f, 0.008f, 0.040f);
    card.swatch = kSkinAccent;
    if (skinColours_)
      if (auto colours = skinColours_(BallSkinNames::skinName(skin))) {
        card.swatch = colours->first;
        card.swatchSecondary = colours->second;
      }
    card.headline = "New ball: " + BallSkinNames::skinName(skin);
    // Skin 2 after 4 completed levels needs 6 - 4 = 2 more; from 6 on the result is zero or
    // negative and the "waiting" text is used.
    const int needed = 3 * skin - completed;  // skin k is offered after 3k completed levels
    card.body = needed > 0 ? "Complete " + std::to_string(needed) + " more level" + (needed == 1 ? "" : "s") +
                                 " to offer the " + BallSkinNames::skinName(skin) + " ball."
                           : "The " + BallSkinNames::skinName(skin) + " ball is waiting for you.";
    card.footer = "Unlock it in Ball Skins by watching a video.";
    return card;
  }
  return std::nullopt;
}

}  // namespace game
