// finale_controller.h -- the reward scene after the last bonus level: shows the
// player's totals (score, levels, gold gems, medals) beside the chosen ball on its
// podium, then opens the credits over itself.
//
// Invariant: reads the saved progress only; the credits open once, after
// `creditsDelay` seconds of real time or at the press of the credits button.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace gr {
class Text;
}

namespace game {

class FinaleController : public gr::Component {
 public:
  gr::Handle<gr::Text> scoreText;
  gr::Handle<gr::Text> levelsText;
  gr::Handle<gr::Text> goldGemsText;
  gr::Handle<gr::Text> medalsText;
  float creditsDelay = 14.0f;  // real seconds

  struct Totals {
    int score = 0, levels = 0, goldGems = 0, gold = 0, silver = 0, bronze = 0;
  };
  Totals ReadTotals() const;

  void CreditsOnClick();

 protected:
  void start() override;

 private:
  gr::Routine ShowCreditsLater();
  bool creditsShown_ = false;
};

}  // namespace game
