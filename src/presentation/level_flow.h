// level_flow.h -- the level-change mark the transition shares with the goal:
// `betweenLevel` is true while a level change is under way, and it blocks the pause
// menu and a second level change. The goal implements it; the fade-and-load transition
// sets and clears it through this type, so presentation does not depend on the level
// folder built above it.
//
// Invariant: at most one running LevelFlow is open (the level's goal); a scene without
// one (a menu) has no level change to mark.
#pragma once

#include "platform/core/component.h"

namespace game {

class LevelFlow : public gr::Component {
 public:
  bool betweenLevel = false;
};

}  // namespace game
