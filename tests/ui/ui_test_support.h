// ui_test_support.h -- a headless engine with the input registry and the UI system,
// a probe component whose operations record how they were called, and helpers to
// point at widgets by their laid-out screen position.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/anim_components.h"
#include "platform/core/reflection.h"
#include "platform/input/input_components.h"
#include "platform/input/input_registry.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "test_engine.h"

namespace gr::test {

// Records calls made by name (button and slider handlers, animation events).
class Probe : public Component {
 public:
  int hits = 0;
  int fadeCompletes = 0;
  std::vector<float> values;
  std::vector<std::string> selected;  // UI::currentSelected() at each hit
  void Hit() {
    ++hits;
    GameObject* s = UI::currentSelected();
    selected.push_back(s ? s->name() : std::string("(none)"));
  }
  void Value(float v) { values.push_back(v); }
  void OnfadeComplete() { ++fadeCompletes; }
};

inline void registerForTests() {
  registerAnimComponents();
  registerUiComponents();
  registerInputComponents();
  registerComponent<Probe>("Probe")
      .method("Hit", &Probe::Hit)
      .method("Value", &Probe::Value)
      .method("OnfadeComplete", &Probe::OnfadeComplete);
}

// A scene with one Probe object and a 1920x1080 canvas holding `canvasChildren`.
inline std::string canvasScene(const std::string& canvasChildren, const std::string& canvasComponents = "") {
  return R"({"objects": [
    {"name": "Probe", "components": [{"type": "Probe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1})" +
         (canvasComponents.empty() ? "" : ", " + canvasComponents) + R"(],
     "children": [)" +
         canvasChildren + "]}]}";
}

// An object with a rect at a point anchor (canvas units from the bottom-left).
inline std::string rectAt(const std::string& name, float x, float y, float w, float h, const std::string& components,
                          const std::string& children = "") {
  return "{\"name\": \"" + name +
         "\", \"components\": [{\"type\": \"RectTransform\", \"anchorMin\": [0, 0], "
         "\"anchorMax\": [0, 0], \"anchoredPosition\": [" +
         std::to_string(x) + ", " + std::to_string(y) + "], \"sizeDelta\": [" + std::to_string(w) + ", " +
         std::to_string(h) + "]}" + (components.empty() ? "" : ", " + components) + "], \"children\": [" + children +
         "]}";
}

class UiFixture : public ::testing::Test {
 public:
  UiFixture() {
    registerForTests();
    ui = &t->addSubsystem<UiSystem>(Vec2(1280.0f, 720.0f));
    input = &t->addSubsystem<InputRegistry>();
  }

  void load(const std::string& json) {
    Result r = t.loadSceneText(json);
    ASSERT_TRUE(r) << r.message();
    t.step();
  }
  GameObject& object(const std::string& path) {
    GameObject* o = t->find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  ScreenRect rectOf(const std::string& path) {
    ui->layout(t.engine());
    const UiNode* n = ui->nodeOf(object(path));
    EXPECT_NE(n, nullptr) << path;
    return n ? n->screen : ScreenRect{};
  }
  Vec2 centreOf(const std::string& path) { return rectOf(path).centre(); }
  // Down and up at one point in one frame.
  void click(Vec2 p, int id = -1) {
    t.pointerDown(p.x, p.y, id);
    t.pointerUp(p.x, p.y, id);
    t.step();
  }
  Probe& probe() { return component<Probe>("Probe"); }

  TestEngine t;
  UiSystem* ui = nullptr;
  InputRegistry* input = nullptr;
};

}  // namespace gr::test
