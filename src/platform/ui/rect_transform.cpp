// rect_transform.cpp -- anchor maths and corner alignment.
#include "platform/ui/rect_transform.h"

namespace gr {

RectTransform::Placement RectTransform::place(Vec2 parentMin, Vec2 parentMax) const {
  const Vec2 parentSize = parentMax - parentMin;
  const Vec2 boxMin = parentMin + anchorMin * parentSize;
  const Vec2 boxMax = parentMin + anchorMax * parentSize;
  const Vec2 size = glm::max(Vec2(0.0f), (boxMax - boxMin) + sizeDelta);
  Placement p;
  p.pivotPosition = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
  p.min = -size * pivot;
  p.max = size * (Vec2(1.0f) - pivot);
  return p;
}

void RectTransform::alignTo(ScreenCorner c) {
  if (corner() != c) {
    // Mirror about the parent's vertical centre line.
    const float minX = anchorMin.x, maxX = anchorMax.x;
    anchorMin.x = 1.0f - maxX;
    anchorMax.x = 1.0f - minX;
    pivot.x = 1.0f - pivot.x;
    anchoredPosition.x = -anchoredPosition.x;
  }
  // Bottom corners: anchor to the bottom edge, keeping the distance from it.
  if (anchorMin.y != 0.0f || anchorMax.y != 0.0f) {
    anchorMin.y = anchorMax.y = 0.0f;
    if (anchoredPosition.y < 0.0f) anchoredPosition.y = -anchoredPosition.y;
  }
}

}  // namespace gr
