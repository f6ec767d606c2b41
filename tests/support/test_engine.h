// test_engine.h -- a headless engine for tests: scenes built in code or loaded from
// JSON text, frames stepped at 1/60 s, platform events injected.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/result.h"

namespace gr::test {

class TestEngine {
 public:
  explicit TestEngine(std::string contentDir = GEMROLL_CONTENT_DIR);

  Engine& engine() { return engine_; }
  Engine* operator->() { return &engine_; }

  // An empty active scene named `name`, so objects can be created in code.
  void emptyScene(const std::string& name = "Test Scene");
  // A scene from JSON text (comments allowed), replacing the open ones.
  Result loadSceneText(const std::string& json, const std::string& name = "Test Scene");
  // A template defined in code, usable by name in scene text and instantiate().
  void addTemplate(const std::string& name, const std::string& json);

  void step(int frames = 1) { engine_.runFrames(frames); }
  void stepSeconds(double seconds);

  void press(const std::string& key);  // key down now, up never
  void release(const std::string& key);
  void pointerDown(float x, float y, int id = -1);
  void pointerMove(float x, float y, int id = -1);
  void pointerUp(float x, float y, int id = -1);

 private:
  Engine engine_;
};

}  // namespace gr::test
