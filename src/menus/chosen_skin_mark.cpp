// chosen_skin_mark.cpp -- which skin is worn.
#include "menus/chosen_skin_mark.h"

#include "menus/ball_skin_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/preferences.h"

namespace game {

// Compares the stored skin number with this button's index in SkinButtons and shows or hides the
// mark; if the mark, the controller or the Button is missing, the mark stays as the scene set it.
void ChosenSkinMark::start() {
  gr::GameObject* m = mark.get();
  const BallSkinController* skins = engine().findObjectOfType<BallSkinController>();
  const gr::Button* own = getComponent<gr::Button>();
  if (!m || !skins || !own) return;
  const int chosen = preferencesOf(*this).getInt(GlobalConstants::CHOSEN_PLAYER_KEY, 0);
  // Stays false for a button that is not in the list, which hides its mark.
  bool worn = false;
  for (std::size_t i = 0; i < skins->SkinButtons.size(); ++i)
    if (skins->SkinButtons[i].get() == own) worn = static_cast<int>(i) == chosen;
  m->setActive(worn);
}

}  // namespace game
