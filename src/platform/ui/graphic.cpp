// graphic.cpp -- the shared colour rule of graphics.
#include "platform/ui/graphic.h"

#include "platform/ui/ui_painter.h"

namespace gr {

Color Graphic::finalColor(Color c, const UiPainter& painter) const {
  Color out = c * stateTint_;
  out.a *= painter.alpha;
  return out;
}

}  // namespace gr
