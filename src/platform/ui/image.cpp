// image.cpp -- drawing shapes, shadows, icons and sprites.
#include "platform/ui/image.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/json_document.h"
#include "platform/ui/named_enum.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/ui_painter.h"

namespace gr {

namespace {

// Draws UI images in layers: the shadow first, then the body, then any outline. A sprite that
// loads replaces the shape; otherwise plain shapes go straight to the 2D canvas, while stars and
// icons pass, like sprites, through paintDrawing(), which fits the drawing, picks a raster size
// and fetches a texture by key. Shape names from scene data are read here too, and the table below
// serves both the lookup and the error message.
constexpr std::pair<ImageShape::Kind, const char*> kShapeNames[] = {
    {ImageShape::Kind::Rect, "rect"}, {ImageShape::Kind::RoundedRect, "roundedRect"},
    {ImageShape::Kind::Pill, "pill"}, {ImageShape::Kind::Circle, "circle"},
    {ImageShape::Kind::Ring, "ring"}, {ImageShape::Kind::Star, "star"},
};

// The rounding of the body in pixels for a rectangle-like shape.
float radiusFor(const Image& img, ScreenRect r, float k) {
  // Half the shorter side is the roundest a corner can get: in a 200x60 pixel rect, a corner
  // radius of 24 units at scale 1.5 asks for 36 and gets 30.
  const float maxR = std::min(r.w, r.h) * 0.5f;
  switch (img.shape.kind) {
    case ImageShape::Kind::RoundedRect:
      return std::min(img.cornerRadius * k, maxR);
    case ImageShape::Kind::Pill:
    case ImageShape::Kind::Circle:
      return maxR;
    default:
      return 0.0f;
  }
}

// Where a filled shape draws inside its rect: a circle keeps to the centred square.
ScreenRect drawnShape(ImageShape::Kind kind, ScreenRect r) {
  if (kind != ImageShape::Kind::Circle) return r;
  // A 100x60 rect gives a 60 pixel square moved 20 pixels in from the left.
  const float d = std::min(r.w, r.h);
  return {r.x + (r.w - d) * 0.5f, r.y + (r.h - d) * 0.5f, d, d};
}

void reportMissingSprite(const std::string& error) {
  // Painting repeats the lookup, so each distinct message is printed once per run rather than on
  // every paint.
  static std::set<std::string> reported;
  if (reported.insert(error).second) std::fprintf(stderr, "gemroll: ui: %s\n", error.c_str());
}

// Null means no name or a failed lookup; Image then goes on to its shape and RawImage to a flat
// fill.
std::shared_ptr<const VectorDrawing> spriteDrawing(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string error;
  const Engine* e = Engine::current();
  auto d = SpriteLibrary::global().find(e ? e->contentDir() : std::string(), name, error);
  if (!d) reportMissingSprite(error);
  return d;
}

}  // namespace

void FieldCodec<ImageShape>::read(const nlohmann::json& j, ImageShape& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    UiIcon icon;
    // Icon names are tried first, but "star" is held back for the shape of that name, which obeys
    // starPoints and starInnerRatio.
    if (iconFromName(s, icon) && s != "star") {
      out.kind = ImageShape::Kind::Icon;
      out.icon = icon;
      return;
    }
    for (const auto& [kind, name] : kShapeNames)
      if (s == name) {
        out.kind = kind;
        return;
      }
  }
  std::string all;
  for (const auto& [kind, name] : kShapeNames) all += std::string(all.empty() ? "" : ", ") + name;
  ctx.fail("expected a shape (" + all + ") or an icon (" + iconNames() + "), found " + jsonExcerpt(j));
}

void paintDrawing(UiPainter& painter, const std::string& key, const VectorDrawing& drawing, ScreenRect r, Color tint,
                  bool preserveAspect, Vec4 uv) {
  if (!painter.canvas || !painter.textures || r.w < 1.0f || r.h < 1.0f) return;
  if (preserveAspect) {
    const float aspect = drawing.size.x / drawing.size.y;
    // Fits the whole drawing inside the rect and centres it: a 100x50 drawing in a 200x200 rect
    // has aspect 2, so it becomes 200x100 and starts 50 pixels down.
    const float w = std::min(r.w, r.h * aspect), h = w / aspect;
    r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
  }
  // Rasterise at the drawn size rounded up to a step of a 2^(1/4) ladder: edges stay
  // crisp (drawn at most 19% smaller than rasterised) and an animated size (a pop)
  // reuses a handful of textures instead of making one per frame.
  const float longest = std::max(r.w, r.h);
  // For a longest side of 100 the next step is 2^6.75, about 107.6, so a 100x50 rect is rasterised
  // at 108x54. Sides under 8 pixels are treated as 8, which keeps tiny sizes from adding steps of
  // their own.
  const float step = std::exp2(std::ceil(std::log2(std::max(longest, 8.0f)) * 4.0f) / 4.0f);
  const float f = step / longest;
  const int w = std::max(1, int(std::lround(r.w * f))), h = std::max(1, int(std::lround(r.h * f)));
  const TextureId tex = painter.textures->get(
      key, w, h, [&](std::vector<std::uint8_t>& rgba, int tw, int th) { rasterize(drawing, tw, th, rgba); });
  painter.canvas->drawImage(tex, UiPainter::toCanvas(r), tint, uv);
}

void Image::paint(UiPainter& painter, const UiDrawState& state) {
  if (!painter.canvas) return;
  Canvas2D& canvas = *painter.canvas;
  const float k = state.pixelScale;
  ScreenRect r = state.rect;
  // Narrowing the rect before anything is derived from it makes body and shadow shrink together
  // with the left edge fixed: a fill of 0.25 turns 200 pixels into 50. A fill of zero leaves no
  // width, and the next check returns.
  if (fillAmount < 1.0f) r.w *= clamp01(fillAmount);
  if (r.w <= 0.0f || r.h <= 0.0f) return;

  // Pressed: the body moves most of the way onto its shadow.
  const Vec2 shadowPx(shadowOffset.x * k, -shadowOffset.y * k);
  // An offset of -8 units at scale 1.5 puts the shadow 12 pixels down; a full press then moves the
  // body 7.2 pixels towards it. Without a shadow the body stays put.
  const float sink = shadow ? pressDepth() * 0.6f : 0.0f;
  const ScreenRect body{r.x + shadowPx.x * sink, r.y + shadowPx.y * sink, r.w, r.h};
  const Color c = finalColor(color, painter);
  const float radius = radiusFor(*this, body, k);

  // An invisible image casts no shadow; a pressed one casts a shorter, lighter one.
  Color sc = shadowColor;
  // At full press half the opacity remains, so the default 0.35 drops to 0.175 on an opaque image
  // in an opaque group.
  sc.a *= painter.alpha * color.a * (1.0f - 0.5f * pressDepth());
  const ScreenRect shadowRect{r.x + shadowPx.x, r.y + shadowPx.y, r.w, r.h};
  // These kinds draw their shadow further down as a copy of their own drawing, so the canvas's
  // box-shaped soft shadow is skipped for them.
  const bool rasterised =
      !sprite.name.empty() || shape.kind == ImageShape::Kind::Star || shape.kind == ImageShape::Kind::Icon;
  // An opaque body drawn next cuts its inside out of the shadow (see Canvas2D).
  if (shadow && !rasterised)
    canvas.fillSoftShadow(UiPainter::toCanvas(shadowRect), radius, shadowBlur * k * (1.0f - 0.5f * pressDepth()), sc);

  if (auto d = spriteDrawing(sprite.name)) {
    if (shadow) paintDrawing(painter, "sprite:" + sprite.name, *d, shadowRect, Color(0, 0, 0, sc.a), preserveAspect);
    paintDrawing(painter, "sprite:" + sprite.name, *d, body, Color(Vec3(stateTint()) * Vec3(color), c.a),
                 preserveAspect);
    return;
  }

  switch (shape.kind) {
    case ImageShape::Kind::Rect:
    case ImageShape::Kind::RoundedRect:
    case ImageShape::Kind::Pill:
    case ImageShape::Kind::Circle: {
      const ScreenRect b = drawnShape(shape.kind, body);
      // The gradient's end colour goes through finalColor() like the main one, so tint, greying
      // and group fade affect both ends alike.
      if (gradientColor.a > 0.0f)
        canvas.fillGradient(UiPainter::toCanvas(b), c, finalColor(gradientColor, painter), false, radius);
      else
        canvas.fillRoundedRect(UiPainter::toCanvas(b), radius, c);
      if (outlineColor.a > 0.0f && outlineWidth > 0.0f)
        canvas.strokeRoundedRect(UiPainter::toCanvas(b), radius, outlineWidth * k, finalColor(outlineColor, painter));
      break;
    }
    case ImageShape::Kind::Ring: {
      const float rr = std::min(body.w, body.h) * 0.5f;
      canvas.strokeCircle(body.centre(), rr, ringThickness * k, c);
      break;
    }
    case ImageShape::Kind::Star: {
      VectorDrawing star{{100, 100}, {}};
      VectorShape s;
      s.kind = VectorShape::Kind::Polygon;
      s.points = starOutline({50, 53}, 47, 47 * starInnerRatio, starPoints);
      star.shapes.push_back(s);
      // The outline depends on both parameters, so both belong in the key; otherwise differing
      // stars could share a texture. Five points at ratio 0.5 give "star:5:500", and ratios are
      // told apart only to a thousandth.
      const std::string key = "star:" + std::to_string(starPoints) + ":" + std::to_string(int(starInnerRatio * 1000));
      if (shadow) paintDrawing(painter, key, star, shadowRect, sc, true);
      paintDrawing(painter, key, star, body, c, true);
      break;
    }
    case ImageShape::Kind::Icon:
      if (shadow)
        paintDrawing(painter, std::string("icon:") + iconName(shape.icon), iconDrawing(shape.icon), shadowRect, sc,
                     preserveAspect);
      paintDrawing(painter, std::string("icon:") + iconName(shape.icon), iconDrawing(shape.icon), body, c,
                   preserveAspect);
      break;
  }
}

void RawImage::paint(UiPainter& painter, const UiDrawState& state) {
  if (!painter.canvas) return;
  const Color c = finalColor(color, painter);
  if (auto d = spriteDrawing(texture.name)) {
    // Aspect is not preserved, so the part of the picture chosen by uvRect stretches over the
    // whole rect.
    paintDrawing(painter, "sprite:" + texture.name, *d, state.rect, c, false, uvRect);
    return;
  }
  painter.canvas->fillRect(UiPainter::toCanvas(state.rect), c);
}

}  // namespace gr
