// finale_controller.cpp -- the player's totals and the way on to the credits.
#include "menus/finale_controller.h"

#include "level/level_peers.h"
#include "level/level_scenes.h"
#include "menus/settings_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"

namespace game {

namespace {

// Reads the saved progress once at start, writes the totals into the labels that are set, and
// leads on to the credits. The timed routine and the credits button both end in CreditsOnClick,
// whose flag lets only the first of them open the overlay.
const std::string kCreditsScene = "Credits";

void show(const gr::Handle<gr::Text>& label, const std::string& text) {
  if (gr::Text* t = label.get()) t->setText(text);
}

}  // namespace

// A number missing from the store counts as 0. Levels and gold gems are each the sum of an easy
// and a hard counter, while medals have no counter and are tallied level by level.
FinaleController::Totals FinaleController::ReadTotals() const {
  const gr::PrefsStore& prefs = preferencesOf(*this);
  Totals t;
  t.score = prefs.getInt(GlobalConstants::HIGH_SCORE, 0);
  t.levels = prefs.getInt(GlobalConstants::NUMBER_OF_EASY_LEVELS_COMPLETED, 0) +
             prefs.getInt(GlobalConstants::NUMBER_OF_HARD_LEVELS_COMPLETED, 0);
  t.goldGems = prefs.getInt(GlobalConstants::EASY_LEVEL_COLLECTED_GOLD_GEMS, 0) +
               prefs.getInt(GlobalConstants::HARD_LEVEL_COLLECTED_GOLD_GEMS, 0);
  for (int p = LevelCatalogue::FIRST_EASY_LEVEL; p <= LevelCatalogue::LAST_LEVEL; ++p) {
    const std::string medal = prefs.getString(PrefKeys::medalKey(LevelCatalogue::levelName(p)), "");
    // Each comparison adds 1 when it holds and 0 when it does not.
    t.gold += medal == GlobalConstants::GOLD_MEDAL;
    t.silver += medal == GlobalConstants::SILVER_MEDAL;
    t.bronze += medal == GlobalConstants::BRONZE_MEDAL;
  }
  return t;
}

void FinaleController::start() {
  // The podium ball wears the chosen skin, as the home scene's ball does.
  findPeer<SettingsController>(*this, "SettingsController")->AttachSkinOnStart();
  const Totals t = ReadTotals();
  // The last position doubles as the number of levels because positions count from 1: 35 easy and
  // 27 hard levels make 62, so 40 completed reads "40 / 62".
  const int levels = LevelCatalogue::LAST_LEVEL;
  show(scoreText, std::to_string(t.score));
  show(levelsText, std::to_string(t.levels) + " / " + std::to_string(levels));
  show(goldGemsText, std::to_string(t.goldGems) + " / " + std::to_string(levels));
  show(medalsText, std::to_string(t.gold) + " gold  " + std::to_string(t.silver) + " silver  " +
                       std::to_string(t.bronze) + " bronze");
  startRoutine(ShowCreditsLater());
}

gr::Routine FinaleController::ShowCreditsLater() {
  co_await gr::waitRealtime(creditsDelay);
  CreditsOnClick();
}

void FinaleController::CreditsOnClick() {
  // A press of the button does not stop the waiting routine; its later call ends here.
  if (creditsShown_) return;
  creditsShown_ = true;
  loadOverlayScene(*this, kCreditsScene);
}

}  // namespace game
