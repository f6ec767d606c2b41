// fuzz_engine.h -- the headless game, once per process, for the targets that load
// scenes: every component registered, every subsystem up, saves in memory only.
#pragma once

#include "platform/core/engine.h"

namespace gr::fuzz {

Engine& gameEngine();

}  // namespace gr::fuzz
