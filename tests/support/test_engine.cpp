// test_engine.cpp -- the headless test engine.
#include "test_engine.h"

#include <unistd.h>
#include <cmath>

#include <filesystem>
#include <fstream>

#include "platform/core/template_library.h"

namespace gr::test {

// Wraps a headless engine so that tests can load scenes and templates from text, advance frames
// and inject input. Scene text is written to a file and loaded by path, while templates are parsed
// and registered directly. Input helpers only push events; frames are advanced separately by the
// step methods.
TestEngine::TestEngine(std::string contentDir)
    : engine_(EngineConfig{.contentDir = std::move(contentDir), .headless = true}) {}

void TestEngine::emptyScene(const std::string& name) {
  Result r = loadSceneText(R"({"objects": []})", name);
  (void)r;
}

Result TestEngine::loadSceneText(const std::string& json, const std::string& name) {
  // Scenes load from files: write the text to a temporary file named after the scene.
  const auto dir = std::filesystem::temp_directory_path() / ("gemroll-test-" + std::to_string(::getpid()));
  // The folder is shared by all scenes of this process, so a second scene of the same name
  // overwrites the first one's file.
  std::filesystem::create_directories(dir);
  const auto file = dir / (name + ".json");
  {
    // The enclosing block ends the stream's life, so the text is flushed and closed before
    // loadScene opens the file.
    std::ofstream out(file);
    out << json;
  }
  return engine_.scenes().loadScene(file.string());
}

void TestEngine::addTemplate(const std::string& name, const std::string& json) {
  nlohmann::json j;
  Result r = parseJsonText(json, "(template " + name + ")", j);
  // Malformed template text throws, so the test fails here and not later at the first use of the
  // template.
  if (!r) throw std::runtime_error(r.message());
  engine_.templates().add(name, std::move(j));
}

void TestEngine::stepSeconds(double seconds) {
  // Rounds to the nearest frame, because a quotient just below a whole number would lose a frame
  // if cut off. At 1/60 s a frame, 0.4 s gives 24 frames.
  const int frames = static_cast<int>(std::lround(seconds / engine_.config().fixedFrameTime));
  step(frames);
}

void TestEngine::press(const std::string& key) {
  engine_.pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::KeyDown, .key = key});
}
void TestEngine::release(const std::string& key) {
  engine_.pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::KeyUp, .key = key});
}
// The id ties the down, move and up events of one pointer together, so pass the same one to all
// three.
void TestEngine::pointerDown(float x, float y, int id) {
  engine_.pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PointerDown, .id = id, .x = x, .y = y});
}
void TestEngine::pointerMove(float x, float y, int id) {
  engine_.pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PointerMove, .id = id, .x = x, .y = y});
}
void TestEngine::pointerUp(float x, float y, int id) {
  engine_.pushEvent(PlatformEvent{.kind = PlatformEvent::Kind::PointerUp, .id = id, .x = x, .y = y});
}

}  // namespace gr::test
