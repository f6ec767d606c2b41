// bench_ui.cpp -- the UI's per-frame costs on a level-select-sized screen: layout of
// every canvas, a raycast, a frame with pointer events, and rasterising an icon the
// first time it is drawn at a size.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/anim_components.h"
#include "platform/input/input_components.h"
#include "platform/input/input_registry.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_icons.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/vector_shape.h"
#include "test_engine.h"

namespace {

// A canvas with `buttons` level buttons (image, label, medal star each) in a grid.
std::string menuScene(int buttons) {
  std::string children;
  for (int i = 0; i < buttons; ++i) {
    // Seven buttons to a row, 250 apart, with rows stepping down by 180. Button 9 is column 2 of
    // row 1, so x = 160 + 500 = 660 and y = 900 - 180 = 720.
    const int x = 160 + (i % 7) * 250, y = 900 - (i / 7) * 180;
    // Each button after the first brings its own leading comma, which keeps the array valid JSON;
    // with no buttons the list is simply empty.
    children +=
        std::string(i ? "," : "") + R"({"name": "Level )" + std::to_string(i) +
        R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" +
        std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [220, 150]},
        {"type": "Image", "shape": "roundedRect", "shadow": true}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Text", "text": "Level"}]},
                   {"name": "Star", "components": [{"type": "RectTransform"}, {"type": "Image", "shape": "star"}]}]})";
  }
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + children + "]}]}";
}

struct Menu {
  // The component types are registered before the scene text is loaded, because the text refers to
  // them by name. One step then runs, so the cases start from a scene that has already been
  // through a frame.
  Menu() {
    gr::registerAnimComponents();
    gr::registerUiComponents();
    gr::registerInputComponents();
    ui = &t->addSubsystem<gr::UiSystem>(gr::Vec2(2400.0f, 1080.0f));
    t->addSubsystem<gr::InputRegistry>();
    (void)t.loadSceneText(menuScene(35));
    t.step();
  }
  gr::test::TestEngine t;
  gr::UiSystem* ui = nullptr;
};

void BM_LayoutMenuOf35Buttons(benchmark::State& state) {
  Menu m;
  for (auto _ : state) {
    m.ui->layout(m.t.engine());
    benchmark::DoNotOptimize(m.ui->nodes().size());
  }
  state.counters["nodes"] = double(m.ui->nodes().size());
}
BENCHMARK(BM_LayoutMenuOf35Buttons);

void BM_RaycastMenu(benchmark::State& state) {
  Menu m;
  // Layout runs once outside the loop, so only the raycast is timed.
  m.ui->layout(m.t.engine());
  for (auto _ : state) benchmark::DoNotOptimize(m.ui->raycast({1200.0f, 500.0f}));
}
BENCHMARK(BM_RaycastMenu);

void BM_FrameWithAClick(benchmark::State& state) {
  Menu m;
  for (auto _ : state) {
    // Press and release both come before the single step, so one iteration is one frame given a
    // complete click.
    m.t.pointerDown(1200.0f, 500.0f, 1);
    m.t.pointerUp(1200.0f, 500.0f, 1);
    m.t.step();
  }
}
BENCHMARK(BM_FrameWithAClick);

void BM_RasterizeIcon(benchmark::State& state) {
  const auto& icon = gr::iconDrawing(gr::UiIcon::Gear);
  const int size = int(state.range(0));
  // The buffer lives outside the loop, so its storage can be reused from one pass to the next.
  std::vector<std::uint8_t> rgba;
  for (auto _ : state) {
    gr::rasterize(icon, size, size, rgba);
    benchmark::DoNotOptimize(rgba.data());
  }
}
// The argument is the side of a square: 64 gives 4,096 pixels and 256 gives 65,536, sixteen times
// as many.
BENCHMARK(BM_RasterizeIcon)->Arg(64)->Arg(256);

}  // namespace
