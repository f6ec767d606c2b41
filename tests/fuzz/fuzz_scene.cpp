// fuzz_scene.cpp -- a scene file, loaded as the game loads it. No frame runs: what its
// components look for later is the game's own check, not the loader's.
#include "fuzz_engine.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gr::Engine& engine = gr::fuzz::gameEngine();
  gr::fuzz::loadScene(engine, gr::fuzz::writeInput(data, size, "Fuzz Scene.json"));
  return 0;
}
