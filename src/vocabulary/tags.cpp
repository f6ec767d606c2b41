/*
 * Keeps the one list of known tags, each with a short description, and answers whether a string is
 * on it by comparing it with the entries in turn.
 */
#include "vocabulary/tags.h"

namespace game {

const std::vector<Tags::Entry>& Tags::table() {
  // Built on the first call and shared by later ones. An entry holds a reference to its tag, not a
  // copy, so it must name a string that outlives the table, as the static constants do.
  static const std::vector<Entry> entries = {
      {PLAYER, "the player ball"},
      {CAMERA_TARGET, "the camera target carried by the ball"},
      {MAIN_CAMERA, "the camera that shakes"},
      {GEM, "a coloured gem; all must be taken to open the goal"},
      {GOLD_GEM, "the optional gold gem"},
      {GOAL, "the goal"},
      {NEUTRAL, "a stone block"},
      {ENEMY, "a red tele block: touching it sends the ball back to its start"},
      {EXPLODE, "a TNT box"},
      {GLASS, "a glass block"},
      {DESTROYER, "a black consumer block: it eats stone, tele and TNT blocks"},
      {DESTROYEMY, "a purple block of death: it eats the same blocks and kills the ball"},
      {PLANE, "a floor piece"},
      {HOLE, "a hole"},
      {TELEPORT, "a teleport"},
      {CONTROLS, "the on-screen controls group of a level"},
      {SKIN, "the ball's current skin object, a child of the ball"},
      {UNTAGGED, "an object that holes, teleports and explosions leave alone (the default)"},
      {IGNORE, "an object that holes leave alone"},
  };
  return entries;
}

bool Tags::isKnown(const std::string& tag) {
  for (const Entry& e : table())
    if (e.tag == tag) return true;
  return false;
}

}  // namespace game
