// graphic.cpp -- the shared colour rule of graphics.
#include "platform/ui/graphic.h"

#include "platform/ui/ui_painter.h"

namespace gr {

Color Graphic::finalColor(Color c, const UiPainter& painter) const {
  Color out = c * stateTint_;
  if (stateSaturation_ < 1.0f) {
    const float grey = 0.2126f * out.r + 0.7152f * out.g + 0.0722f * out.b;
    out = Color(glm::mix(Vec3(grey), Vec3(out), clamp01(stateSaturation_)), out.a);
  }
  out.a *= painter.alpha;
  return out;
}

}  // namespace gr
