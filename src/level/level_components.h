// level_components.h -- makes the level-play components (Ball, BallUserControl, Goal,
// Collect, GemCounter, CameraController, PlaneDetector) known to scene files and to
// calls by name.
//
// Invariant: idempotent; the app and every test that loads these components call
// registerLevelComponents() before loading a scene.
#pragma once

namespace game {

void registerLevelComponents();

}  // namespace game
