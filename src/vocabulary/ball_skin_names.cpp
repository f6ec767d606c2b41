// ball_skin_names.cpp -- the skin name table, built from the named constants.
#include "vocabulary/ball_skin_names.h"

#include "vocabulary/global_constants.h"

namespace game {

// Maps skin numbers to names through a table built on first use and kept for the whole run, so
// returned references stay valid. The position in the list is the skin number, so reordering
// entries renames skins.
const std::vector<std::string>& BallSkinNames::skinNames() {
  using G = GlobalConstants;
  static const std::vector<std::string> names = {
      G::BALL_MATRIX,  G::BALL_FIREBALL, G::BALL_DIE,    G::BALL_BILLIARD, G::BALL_EYE,    G::BALL_BEACH,
      G::BALL_SPARK,   G::BALL_BUCKY,    G::BALL_WOOD,   G::BALL_WHEEL,    G::BALL_BUBBLE, G::BALL_SPIKE,
      G::BALL_PENGUIN, G::BALL_YOYO,     G::BALL_BANANA, G::BALL_SOCCER,   G::BALL_SPIRIT, G::BALL_CHICKEN,
  };
  return names;
}

const std::string& BallSkinNames::skinName(int number) {
  static const std::string none;
  // Checked before the cast, which would turn -1 into a huge index. SKIN_COUNT must equal the
  // table's length.
  if (number < 0 || number >= SKIN_COUNT) return none;
  return skinNames()[static_cast<std::size_t>(number)];
}

}  // namespace game
