// fuzz_engine.cpp -- built like the game's own start-up, headless and mute.
#include "fuzz_engine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "fuzz_input.h"
#include "modules.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/malformed_scene.h"

namespace gr::fuzz {

namespace {
// Keeps one headless engine for the whole process and loads scenes into it. A component's refusal
// is thrown as Refused from the stop handler and caught in loadScene.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

void loadScene(Engine& engine, const std::string& file) {
  game::setMalformedSceneStop([](const std::string& message) { throw Refused(message); });
  try {
    (void)engine.scenes().loadScene(file);
  } catch (const Refused&) {
    // The throw can leave a scene half built, so everything goes before the next input.
    engine.scenes().destroyAll();
  }
}

Engine& gameEngine() {
  // Released and never deleted, like the engine that uses it.
  static PrefsStore* prefs = PrefsStore::openInMemory().release();
  static Engine* engine = [] {
    app::registerAllComponents();
    auto* e = new Engine(EngineConfig{.contentDir = GEMROLL_CONTENT_DIR, .headless = true});
    e->setService<PrefsStore>(prefs);
    // A failed set-up aborts rather than fuzzing an incomplete game.
    if (!e->scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json")) std::abort();
    app::Options o;
    o.headless = true;
    o.mute = true;
    o.ads = "instant";
    o.dataDir = processFolder() + "/data";
    if (app::addSubsystems(*e, o) != 0) std::abort();
    return e;
  }();
  return *engine;
}

}  // namespace gr::fuzz
