// helper_toggle.cpp -- the helper switch.
#include "menus/helper_toggle.h"

#include "level/helper_mode.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vocabulary/control_keys.h"
#include "vocabulary/preferences.h"

namespace game {

// Keeps no state of its own: a click stores the opposite of what helperModeOn reports, and
// ShowStored then draws the switch from the store.
void HelperToggle::start() {
  ShowStored();
}

void HelperToggle::ToggleOnClick() {
  gr::PrefsStore& prefs = preferencesOf(*this);
  prefs.setInt(ControlKeys::HELPER_MODE, helperModeOn(prefs) ? 0 : 1);
  ShowStored();
}

void HelperToggle::ShowStored() {
  const bool on = helperModeOn(preferencesOf(*this));
  if (auto* image = getComponent<gr::Image>()) image->sprite = on ? onImage : offImage;
  if (gr::Text* t = label.get()) t->setText(on ? "Helper: on" : "Helper: off");
  // The helper is refreshed after the store has changed; where no HelperMode exists, only the
  // switch is redrawn.
  if (auto* helper = engine().findObjectOfType<HelperMode>()) helper->Refresh();
}

}  // namespace game
