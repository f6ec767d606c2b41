// fuzz_scene.cpp -- a scene file, loaded as the game loads it. No frame runs: what its
// components look for later is the game's own check, not the loader's. A scene whose
// components find a peer missing while they wake is the game's refusal (exit 2 when
// playing); here it throws back to this target, which clears the scenes and goes on.
#include <stdexcept>

#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "presentation/malformed_scene.h"

namespace {
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gr::Engine& engine = gr::fuzz::gameEngine();
  game::setMalformedSceneStop([](const std::string& message) { throw Refused(message); });
  const std::string file = gr::fuzz::writeInput(data, size, "Fuzz Scene.json");
  try {
    (void)engine.scenes().loadScene(file);
  } catch (const Refused&) {
    engine.scenes().destroyAll();
  }
  return 0;
}
