// image.h -- a filled shape, icon or sprite in the object's rectangle.
//
// Shapes the 2D canvas draws itself (rect, rounded rect, pill, circle, ring) stay
// exact at any size; stars, icons and sprites are rasterised at the drawn pixel size.
// The finish of a mobile game comes from three optional layers: a vertical gradient
// (`gradientColor` at the bottom), a soft drop shadow, and an outline. A button that
// owns the image sinks it towards its shadow while pressed.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/sprite_ref.h"
#include "platform/ui/ui_icons.h"

namespace gr {

struct ImageShape {
  enum class Kind { Rect, RoundedRect, Pill, Circle, Ring, Star, Icon };
  Kind kind = Kind::Rect;
  UiIcon icon = UiIcon::Star;  // when kind is Icon
  bool operator==(const ImageShape&) const = default;
};

template <>
struct FieldCodec<ImageShape> {
  static void read(const nlohmann::json& j, ImageShape& out, LoadContext& ctx);
  static void remap(ImageShape&, const CloneMap&) {}
};

class Image : public Graphic {
 public:
  SpriteRef sprite;  // when set, drawn instead of the shape
  ImageShape shape;
  float cornerRadius = 24.0f;  // canvas units (rounded rect)
  float ringThickness = 10.0f;
  int starPoints = 5;
  float starInnerRatio = 0.45f;
  Color gradientColor{0.0f};  // alpha 0: flat colour
  Color outlineColor{0.0f};   // alpha 0: no outline
  float outlineWidth = 4.0f;
  bool shadow = false;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
  Vec2 shadowOffset{0.0f, -8.0f};  // canvas units, y up (down-right shadows are negative y)
  float shadowBlur = 14.0f;
  bool preserveAspect = true;  // sprites and icons keep their proportions
  float fillAmount = 1.0f;     // 0..1 of the width, from the left (progress bars)

  void setSprite(const std::string& name) { sprite.name = name; }
  void setShape(ImageShape s) { shape = s; }

  void paint(UiPainter& painter, const UiDrawState& state) override;
};

// A picture without shape options: a sprite by name (or a flat colour when none),
// stretched over the rectangle with an optional part of the picture (`uvRect`).
class RawImage : public Graphic {
 public:
  SpriteRef texture;
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  void paint(UiPainter& painter, const UiDrawState& state) override;
};

// Draws a vector drawing into r (pixels), rasterised at that size; used by images.
void paintDrawing(UiPainter& painter, const std::string& key, const VectorDrawing& drawing, ScreenRect r, Color tint,
                  bool preserveAspect, Vec4 uv = {0, 0, 1, 1});

}  // namespace gr
