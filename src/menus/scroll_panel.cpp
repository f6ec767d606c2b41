// scroll_panel.cpp -- dragging, flicks and the limits of the list.
#include "menus/scroll_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input_registry.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {
// Turns drags, wheel notches and key input into one value, the content's anchored y, which only
// scrollTo writes, clamped to the list's limits. A drag moves the content directly and records its
// speed; after release, update glides on with that speed. One pointer owns the panel at a time,
// and update does nothing while it is held. The header starts draggedBy_ at this same value, so
// the two must change together.
constexpr int kNoPointer = -1000;
constexpr float kStopSpeed = 5.0f;  // canvas units per second
}  // namespace

float ScrollPanel::unitsPerPixel() const {
  const auto* rt = getComponent<gr::RectTransform>();
  const float k = rt ? rt->pixelScale() : 1.0f;
  return k > 0.0f ? 1.0f / k : 1.0f;
}

float ScrollPanel::offset() const {
  const gr::RectTransform* c = content.get();
  return c ? c->anchoredPosition.y : 0.0f;
}

float ScrollPanel::maxOffset() const {
  const gr::RectTransform* c = content.get();
  const auto* own = getComponent<gr::RectTransform>();
  if (!c || !own) return 0.0f;
  const float visible = own->screenRect().h * unitsPerPixel();
  // Both heights are in canvas units here: a 2000-unit list in an 800-unit panel scrolls up to
  // 1200, and a shorter list gives 0.
  return std::max(0.0f, c->sizeDelta.y - visible);
}

void ScrollPanel::scrollTo(float to) {
  if (gr::RectTransform* c = content.get()) c->anchoredPosition.y = std::clamp(to, 0.0f, maxOffset());
}

void ScrollPanel::onPointerDown(const gr::PointerEvent& e) {
  if (draggedBy_ != kNoPointer) return;
  draggedBy_ = e.id;
  lastY_ = e.position.y;
  velocity_ = 0.0f;
}

void ScrollPanel::onPointerDrag(const gr::PointerEvent& e) {
  if (e.id != draggedBy_) return;
  // Screen y grows downwards, canvas y upwards: dragging up scrolls the list up.
  const float moved = (lastY_ - e.position.y) * unitsPerPixel();
  lastY_ = e.position.y;
  scrollTo(offset() + moved);
  const float dt = time().unscaledDeltaTime;
  if (dt > 0.0f) velocity_ = moved / dt;
}

void ScrollPanel::onPointerUp(const gr::PointerEvent& e) {
  if (e.id == draggedBy_) draggedBy_ = kNoPointer;
}

void ScrollPanel::onPointerCancel(int id) {
  if (id == draggedBy_) {
    draggedBy_ = kNoPointer;
    // A cancelled drag stops dead, while onPointerUp keeps the speed for the glide.
    velocity_ = 0.0f;
  }
}

bool ScrollPanel::onScroll(const gr::PointerEvent& /*e*/, float notches) {
  velocity_ = 0.0f;
  scrollTo(offset() - notches * wheelStep);  // wheel up goes back towards the top
  return true;
}

void ScrollPanel::update() {
  if (draggedBy_ != kNoPointer) return;
  const float dt = time().unscaledDeltaTime;
  const gr::InputRegistry* input = gr::InputRegistry::of(engine());
  if (const float v = input ? input->getAxisRaw("Vertical") : 0.0f; v != 0.0f) {
    velocity_ = 0.0f;
    scrollTo(offset() - v * keyScrollSpeed * dt);  // up (positive) goes back towards the top
    return;
  }
  if (std::fabs(velocity_) < kStopSpeed) return;
  scrollTo(offset() + velocity_ * dt);
  // Exponential decay makes the glide independent of frame rate: at a deceleration of 4, a quarter
  // of a second leaves about 37% of the speed.
  velocity_ *= std::exp(-deceleration * dt);
  if (offset() <= 0.0f || offset() >= maxOffset()) velocity_ = 0.0f;
}

}  // namespace game
