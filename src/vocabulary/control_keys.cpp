// control_keys.cpp -- the binding keys and their load and store.
#include "vocabulary/control_keys.h"

#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"

namespace game {

namespace {

using B = gr::ActionBindings;

// This one table drives both loading and storing, so an action added here is handled in both
// directions. Changing a key text orphans the binding saved under it, and that action returns to
// its default.
constexpr ControlKeys::BindingKey kBindingKeys[] = {
    {B::kRollUp, "BindingRollUp"},
    {B::kRollDown, "BindingRollDown"},
    {B::kRollLeft, "BindingRollLeft"},
    {B::kRollRight, "BindingRollRight"},
    {B::kJump, "BindingJump"},
    {B::kPause, "BindingPause"},
    {B::kMenuUp, "BindingMenuUp"},
    {B::kMenuDown, "BindingMenuDown"},
    {B::kMenuLeft, "BindingMenuLeft"},
    {B::kMenuRight, "BindingMenuRight"},
    {B::kMenuConfirm, "BindingMenuConfirm"},
    {B::kMenuBack, "BindingMenuBack"},
};

}  // namespace

std::span<const ControlKeys::BindingKey> ControlKeys::bindingKeys() {
  return kBindingKeys;
}

void loadStoredBindings(gr::Engine& engine, const gr::PrefsStore& prefs) {
  gr::ActionBindings& table = engine.bindings();
  // Decoding goes into a fresh table, so bindings without a stored entry end at their defaults,
  // whatever the engine's table held before.
  gr::ActionBindings loaded;
  for (const ControlKeys::BindingKey& k : ControlKeys::bindingKeys()) {
    const auto index = loaded.indexOf(k.action);
    if (index && prefs.hasKey(k.key)) loaded.decode(*index, prefs.getString(k.key));
  }
  // The engine's table is only assigned when something differs.
  if (!(loaded == table)) table.assignSlots(loaded);
}

void storeBindings(const gr::Engine& engine, gr::PrefsStore& prefs) {
  const gr::ActionBindings& table = engine.bindings();
  // Default bindings are written too; an action the table doesn't know is skipped.
  for (const ControlKeys::BindingKey& k : ControlKeys::bindingKeys())
    if (const auto index = table.indexOf(k.action)) prefs.setString(k.key, table.encode(*index));
}

bool helperModeOn(const gr::PrefsStore& prefs) {
  // Only the value 1 turns it on; a missing key, 0 or 2 reads as off.
  return prefs.getInt(ControlKeys::HELPER_MODE, 0) == 1;
}

}  // namespace game
