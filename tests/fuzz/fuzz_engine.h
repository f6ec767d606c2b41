// fuzz_engine.h -- the headless game, once per process, for the targets that load
// scenes: every component registered, every subsystem up, saves in memory only.
#pragma once

#include <string>

#include "platform/core/engine.h"

namespace gr::fuzz {

Engine& gameEngine();
// Loads a scene file; a scene the game's components refuse while they wake (exit 2
// when playing) throws back here instead, and every scene is cleared.
void loadScene(Engine& engine, const std::string& file);

}  // namespace gr::fuzz
