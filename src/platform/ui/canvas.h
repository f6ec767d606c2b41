// canvas.h -- the root of a screen-space UI: scales a layout made for a landscape
// reference resolution to the actual screen.
//
// The scale blends the width and height ratios in log space (match 0 = width,
// 1 = height, 0.5 = halfway), so a layout made for 1920x1080 keeps its proportions
// on 16:9, 20:9 and 4:3 screens alike. Canvases draw in ascending `sortOrder`;
// equal orders draw in the order they were created (a menu loaded later lies on top).
// The canvas object's own rectangle is the whole screen. An enabled canvas on an
// active object is known to the UI subsystem (it adds itself when enabled and leaves
// when disabled), so the UI finds its canvases without searching the scene.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gr {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 1.0f;
  int sortOrder = 0;
  // Keys and pad may move a focus among its buttons (off for in-game HUDs, whose
  // keys steer the ball).
  bool navigation = true;

  Canvas();
  // Screen pixels per canvas unit for a screen of this size.
  float scaleFor(Vec2 screenSize) const;
  // Rises with each canvas made: canvases of one sort order draw in this order.
  std::uint64_t creationOrder() const { return creationOrder_; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::uint64_t creationOrder_;
};

// Fades a UI subtree and switches its input: alpha multiplies everything drawn under
// it; `interactable` false makes its buttons and sliders unresponsive (and drawn
// disabled); `blocksRaycasts` false lets pointers pass through to what lies beneath.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace gr
