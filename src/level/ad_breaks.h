// ad_breaks.h -- what the level flow asks of the ads: a display or video ad between
// levels and after losses, and the two counters that space them. The game's Ads
// component implements it; the goal reaches it through this type, so the level folder
// does not depend on the services built above it.
//
// Invariants: the counters are plain fields that only the goal changes; they count
// across levels because the implementation lives on the object kept alive across
// scene loads. A show routine runs on whatever component starts it and dies with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace game {

class AdBreaks : public gr::Component {
 public:
  int lastDeathad = 0;  // losses since the last ad request made on a loss
  int lastLevelad = 0;  // place in the level-start ad rotation

  // Wait until the placement is ready, then show it.
  virtual gr::Routine ShowVideoAd() = 0;
  virtual gr::Routine ShowDisplayAd() = 0;
};

}  // namespace game
