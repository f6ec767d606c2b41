// ghost_toggle.cpp -- the ghost switch.
#include "menus/ghost_toggle.h"

#include "level/ghost_ball.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/preferences.h"

namespace game {

// Keeps no state of its own: a click stores the opposite of what GhostsShown reports, and
// ShowStored then draws the switch from the store.
void GhostToggle::start() {
  ShowStored();
}

void GhostToggle::ToggleOnClick() {
  gr::PrefsStore& prefs = preferencesOf(*this);
  prefs.setInt(PrefKeys::GHOST_BALL, GhostBall::GhostsShown(prefs) ? 0 : 1);
  ShowStored();
}

void GhostToggle::ShowStored() {
  const bool on = GhostBall::GhostsShown(preferencesOf(*this));
  if (auto* image = getComponent<gr::Image>()) image->sprite = on ? onImage : offImage;
  if (gr::Text* t = label.get()) t->setText(on ? "Ghost: on" : "Ghost: off");
  // This runs at start as well as after a click; where no GhostBall exists, only the switch
  // changes.
  if (auto* ghost = engine().findObjectOfType<GhostBall>()) ghost->Refresh();
}

}  // namespace game
