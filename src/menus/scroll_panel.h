// scroll_panel.h -- a vertical list the player drags with a finger (the tips screen):
// the content slides under the panel's rectangle and glides on a little after a flick.
// Held up/down keys or a pad's stick ("Vertical") and the mouse wheel scroll it too.
//
// Invariants: the content's top never comes below the panel's top, nor its bottom
// above the panel's bottom (a list shorter than the panel stays put); everything runs
// on real time, so it scrolls while the game is paused.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_handler.h"

namespace gr {
class RectTransform;
}

namespace game {

class ScrollPanel : public gr::Component, public gr::PointerHandler {
 public:
  gr::Handle<gr::RectTransform> content;  // anchored to the panel's top, grows downwards
  float deceleration = 4.0f;              // how fast a flick dies out (1/s)
  float keyScrollSpeed = 900.0f;          // canvas units per second at a full "Vertical"
  float wheelStep = 150.0f;               // canvas units per wheel notch

  // How far the content is scrolled (canvas units from the top) and how far it can go.
  float offset() const;
  float maxOffset() const;
  void scrollTo(float offset);

  void onPointerDown(const gr::PointerEvent& e) override;
  void onPointerDrag(const gr::PointerEvent& e) override;
  void onPointerUp(const gr::PointerEvent& e) override;
  void onPointerCancel(int id) override;
  bool onScroll(const gr::PointerEvent& e, float notches) override;

 protected:
  void update() override;

 private:
  float unitsPerPixel() const;
  int draggedBy_ = -1000;
  float lastY_ = 0.0f;
  float velocity_ = 0.0f;  // canvas units per second
};

}  // namespace game
