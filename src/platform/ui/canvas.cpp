// canvas.cpp -- the screen scale of a canvas and its place in the UI's list.
#include "platform/ui/canvas.h"

#include <atomic>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace gr {

namespace {
// Components are made on the main thread as they join the engine, so this is also
// the order the engine lists them in; atomic for engines run side by side in tests.
std::atomic<std::uint64_t> nextCanvas{0};
}  // namespace

Canvas::Canvas() : creationOrder_(nextCanvas++) {}

void Canvas::onEnable() {
  if (UiSystem* ui = UiSystem::of(engine())) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (UiSystem* ui = UiSystem::of(engine())) ui->removeCanvas(*this);
}

float Canvas::scaleFor(Vec2 screen) const {
  const Vec2 ref = glm::max(referenceResolution, Vec2(1.0f));
  const float logW = std::log2(std::max(1.0f, screen.x) / ref.x);
  const float logH = std::log2(std::max(1.0f, screen.y) / ref.y);
  const float m = clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace gr
