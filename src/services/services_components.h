// services_components.h -- makes the online services' components (Ads and the reward
// video question, the game-services controller and the two login notices) known to
// scene files and to calls by name.
//
// Invariant: idempotent; the app and every test that loads these components call it
// before loading a scene.
#pragma once

namespace game {

void registerServicesComponents();

}  // namespace game
