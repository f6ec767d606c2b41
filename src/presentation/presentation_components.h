// presentation_components.h -- makes the presentation components (particle holder and
// effects, music and sky, level transition) known to scene files and calls by name.
//
// Invariant: idempotent; the app and every test that loads these components call it
// before loading a scene.
#pragma once

namespace game {

void registerPresentationComponents();

// The level transition (a friend of LevelChanger: it registers private fields too).
void registerLevelChanger();

}  // namespace game
