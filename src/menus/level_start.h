// level_start.h -- what a press on a level button does in both level menus: the
// level-start ad rotation, then the transition to the level the button is named after.
//
// Invariant: nothing happens while a level change is already under way (the goal's
// `betweenLevel`), so a second press neither starts a second transition nor an ad.
#pragma once

namespace gr {
class Component;
}

namespace game {

class LevelChanger;

void startPressedLevel(const gr::Component& menu, LevelChanger& levelChanger);

}  // namespace game
