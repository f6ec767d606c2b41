// settings_awards_singleton_registration.cpp -- the settings controller, the awards
// screen and the keep-alive component, for scene files and calls by name.
#include "menus/menus_components.h"
#include "menus/singleton.h"
#include "platform/core/reflection.h"

namespace game {

void registerSettingsAwardsAndSingleton() {
  gr::registerComponent<Singleton>("Singleton");
}

}  // namespace game
