// canvas2d.cpp -- recording quads and commands; batches while fill, texture and clip agree.
#include "platform/render/canvas2d.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font_atlas.h"

namespace gr {

namespace {
// Records 2D drawing as vertices, indices and an ordered command list. Shapes pass through
// shapeQuads, while images and glyphs go straight to quad, which extends the last command or
// starts a new one; meshes become commands of their own. A filled opaque shape first goes through
// occlude, which cuts what it will hide out of the quads recorded so far. That rewriting relies on
// the six-index pattern quad writes. Clips nest on a stack and are copied into each command as it
// is made, and clear() empties the whole record.
CanvasVertex vertex(float x, float y, float u, float v, Color c, float sx, float sy, float hw, float hh, float radius,
                    float outline, float mode) {
  return CanvasVertex{x, y, u, v, c.r, c.g, c.b, c.a, sx, sy, hw, hh, radius, outline, mode, 0.0f};
}
bool sameClip(Rect a, Rect b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
// The largest rect inside the rounded rect r (corner radius `radius`) whose every
// point lies at least `depth` pixels inside r's edge (empty when there is none).
Rect insetToDepth(Rect r, float radius, float depth) {
  // Along the straight edges the depth is the inset; in a corner the point on the
  // diagonal lies (radius - inset) * sqrt(2) from the corner's centre.
  const float by = depth >= radius ? depth : radius - (radius - depth) * 0.70710678f;
  // Radius 10 and depth 1 give about 3.64: the inset corner then lies 6.36 * sqrt(2) = 9 from the
  // corner's centre, which is 1 inside the arc.
  return {r.x + by, r.y + by, r.w - 2.0f * by, r.h - 2.0f * by};
}
Rect intersection(Rect a, Rect b) {
  // Rects that don't meet give a negative width or height, which callers test for: 0..10 and
  // 20..30 give a width of -10.
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return {x0, y0, std::min(a.x + a.w, b.x + b.w) - x0, std::min(a.y + a.h, b.y + b.h) - y0};
}
bool containsRect(Rect outer, Rect inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}
// r less `hole` (inside r) as up to four rects: full-width bands above and below,
// then the sides; no pixel in two.
template <typename Emit>
void aroundHole(Rect r, Rect hole, Emit emit) {
  const float x1 = r.x + r.w, y1 = r.y + r.h, hx1 = hole.x + hole.w, hy1 = hole.y + hole.h;
  // A side flush with the hole emits nothing, so a hole equal to r leaves no pieces. With r 0..100
  // and the hole 30..70 both ways, two bands 100 by 30 come first, then two sides 30 by 40.
  if (hole.y > r.y) emit(r.x, r.y, x1, hole.y);
  if (hy1 < y1) emit(r.x, hy1, x1, y1);
  if (hole.x > r.x) emit(r.x, hole.y, hole.x, hy1);
  if (hx1 < x1) emit(hx1, hole.y, x1, hy1);
}
// The vertex at (x, y) of an axis-aligned quad (corners tl, tr, br, bl), every
// attribute interpolated.
CanvasVertex vertexInQuad(const CanvasVertex* q, float x, float y) {
  static_assert(sizeof(CanvasVertex) == 16 * sizeof(float), "a canvas vertex is floats only");
  // Divides by the quad's width and height, so both must be above zero; occlude calls this only
  // where the quad overlaps the hole.
  const float fx = (x - q[0].x) / (q[2].x - q[0].x), fy = (y - q[0].y) / (q[2].y - q[0].y);
  const float *tl = &q[0].x, *tr = &q[1].x, *br = &q[2].x, *bl = &q[3].x;
  CanvasVertex out;
  float* o = &out.x;
  for (int i = 0; i < 16; ++i) {
    const float top = tl[i] + (tr[i] - tl[i]) * fx, bottom = bl[i] + (br[i] - bl[i]) * fx;
    o[i] = top + (bottom - top) * fy;
  }
  // The exact position replaces the interpolated one, so neighbouring pieces share the same edge
  // without a rounding gap.
  out.x = x;
  out.y = y;
  return out;
}
}  // namespace

void Canvas2D::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  coversEverything_ = false;
}

void Canvas2D::quad(const CanvasVertex& tl, const CanvasVertex& tr, const CanvasVertex& br, const CanvasVertex& bl,
                    CanvasFill fill, const FontAtlas* atlas, TextureId texture) {
  const Rect clip = currentClip();
  // Looks at the last command alone: joining an earlier one would change the paint order.
  if (commands_.empty() || commands_.back().kind != CanvasCommand::Kind::Triangles || commands_.back().fill != fill ||
      commands_.back().atlas != atlas || commands_.back().texture != texture ||
      !sameClip(commands_.back().clip, clip)) {
    CanvasCommand c;
    c.fill = fill;
    c.atlas = atlas;
    c.texture = texture;
    c.firstIndex = std::uint32_t(indices_.size());
    c.clip = clip;
    commands_.push_back(c);
  }
  const auto base = std::uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), {tl, tr, br, bl});
  // occlude reads the first index of each six as the quad's base and expects its corners at base
  // to base + 3, so other index writers must keep this pattern.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  commands_.back().indexCount += 6;
}

void Canvas2D::shapeQuads(Rect r, float radius, float outline, Color c0, Color c1, bool horizontal,
                          const ShapeCover& cover) {
  const float hw = r.w * 0.5f, hh = r.h * 0.5f, cx = r.x + hw, cy = r.y + hh;
  const Rect a = cover.area;
  const auto piece = [&](float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const auto at = [&](float x, float y) {
      // The gradient runs over the whole area, and each piece takes its colours from its place in
      // it, so cutting out the hole doesn't shift the colours.
      const float u = (x - a.x) / a.w, v = (y - a.y) / a.h;
      CanvasVertex out = vertex(x, y, u, v, glm::mix(c0, c1, horizontal ? u : v), x - cx, y - cy, hw, hh, radius,
                                outline, float(int(cover.fill)));
      // u and pad carry the first growth and the layer count here, and the outline field the step
      // between layers, so one quad describes the whole stack.
      if (cover.fill == CanvasFill::SoftShadow) {
        out.u = cover.firstGrowth;
        out.pad = cover.layers;
      }
      return out;
    };
    quad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), cover.fill, nullptr, 0);
  };
  // A hole narrower than a few pixels saves less than its extra quads cost.
  constexpr float kSmallestHole = 4.0f;
  const Rect hole = intersection(cover.hole, a);
  if (hole.w < kSmallestHole || hole.h < kSmallestHole) return piece(a.x, a.y, a.x + a.w, a.y + a.h);
  aroundHole(a, hole, piece);
}

void Canvas2D::occlude(Rect hole) {
  // The shape will only be drawn inside the clip, so what it would cover outside must stay.
  if (const Rect clip = currentClip(); clip.w > 0.0f) hole = intersection(hole, clip);
  // Cutting costs a walk over the record: only large opaque shapes are worth it.
  constexpr float kSmallestOccluder = 24.0f;
  if (hole.w < kSmallestOccluder || hole.h < kSmallestOccluder) return;
  std::vector<std::uint32_t>& out = occludedIndices_;
  out.clear();
  bool cut = false;
  for (CanvasCommand& c : commands_) {
    const auto first = std::uint32_t(out.size());
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 6) {
      const std::uint32_t base = indices_[i];  // a quad's corners: base .. base + 3
      // Copies, because inserting vertices below can move the storage of vertices_.
      const CanvasVertex corners[4] = {vertices_[base], vertices_[base + 1], vertices_[base + 2], vertices_[base + 3]};
      const Rect quadRect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
      const Rect hidden = intersection(quadRect, hole);
      if (hidden.w <= 0.0f || hidden.h <= 0.0f) {
        out.insert(out.end(), indices_.begin() + i, indices_.begin() + i + 6);
        continue;
      }
      cut = true;
      // Each piece gets four new vertices; the old quad's stay in vertices_ but are no longer
      // indexed.
      aroundHole(quadRect, hidden, [&](float x0, float y0, float x1, float y1) {
        const auto b = std::uint32_t(vertices_.size());
        vertices_.insert(vertices_.end(), {vertexInQuad(corners, x0, y0), vertexInQuad(corners, x1, y0),
                                           vertexInQuad(corners, x1, y1), vertexInQuad(corners, x0, y1)});
        out.insert(out.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
      });
    }
    c.firstIndex = first;
    c.indexCount = std::uint32_t(out.size()) - first;
  }
  // Without a cut, out repeats indices_ in the same order, so the ranges just stored fit the old
  // buffer as well.
  if (cut) indices_.swap(out);
}

void Canvas2D::shapeQuad(Rect r, float radius, float outline, Color c0, Color c1, bool horizontal) {
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  // One pixel of margin around the shape leaves room for its anti-aliased edge.
  constexpr float m = 1.0f;
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  // A ring covers nothing deeper inside than its width (and its edge's pixel).
  const Rect hole = outline > 0.0f ? insetToDepth(r, radius, outline + m) : Rect{};
  if (outline <= 0.0f && c0.a >= 1.0f && c1.a >= 1.0f) {
    // Runs before this shape is recorded, so it cuts earlier quads and never its own. The
    // one-pixel inset keeps what shows through the anti-aliased edge.
    occlude(insetToDepth(r, radius, m));
    // Needs square corners and no clip that leaves part of the canvas out; the flag then stays set
    // until clear().
    const Rect whole{0.0f, 0.0f, width_, height_}, clip = currentClip();
    if (radius <= 0.0f && containsRect(r, whole) && (clip.w <= 0.0f || containsRect(clip, whole)))
      coversEverything_ = true;
  }
  shapeQuads(r, radius, outline, c0, c1, horizontal,
             {{r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m}, hole, c0 == c1 ? CanvasFill::Flat : CanvasFill::Gradient});
}

void Canvas2D::fillSoftShadow(Rect r, float radius, float blur, Color c) {
  if (blur < 1.0f) return fillLayeredShape(r, radius, 1, 0.0f, 0.0f, c);
  // The layers' alpha, stacked, gives the colour's.
  const Color layer(Vec3(c), 1.0f - std::pow(1.0f - std::min(c.a, 1.0f), 1.0f / float(kSoftShadowLayers)));
  // Growth runs from -0.35 to 0.65 of the blur: a blur of 20 starts 7 inside the shape and ends 13
  // outside.
  fillLayeredShape(r, radius, kSoftShadowLayers, -0.35f * blur, blur / float(kSoftShadowLayers - 1), layer);
}

void Canvas2D::fillLayeredShape(Rect r, float radius, int layers, float firstGrowth, float step, Color layer) {
  layers = std::min(layers, kMaxShapeLayers);
  if (layer.a <= 0.0f || layers < 1 || r.w <= 0.0f || r.h <= 0.0f) return;
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  // The larger end of the growth plus a pixel for the edge, whichever sign the step has; growth
  // from -7 to 13 reaches 14.
  const float reach = std::max(firstGrowth, firstGrowth + step * float(layers - 1)) + 1.0f;
  if (reach <= -0.5f * std::min(r.w, r.h)) return;  // every copy shrinks to nothing
  shapeQuads(r, radius, step, layer, layer, false,
             {{r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach},
              {},
              CanvasFill::SoftShadow,
              firstGrowth,
              float(layers)});
}

void Canvas2D::fillRoundedRect(Rect r, float radius, Color c) {
  shapeQuad(r, radius, 0.0f, c, c, false);
}

void Canvas2D::strokeRoundedRect(Rect r, float radius, float thickness, Color c) {
  // shapeQuad takes an outline of zero as a filled shape, so a thin stroke is held at 0.5 or more.
  shapeQuad(r, radius, std::max(thickness, 0.5f), c, c, false);
}

void Canvas2D::fillCircle(Vec2 centre, float radius, Color c) {
  shapeQuad({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, 0.0f, c, c, false);
}

void Canvas2D::strokeCircle(Vec2 centre, float radius, float thickness, Color c) {
  shapeQuad({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, radius, std::max(thickness, 0.5f), c, c,
            false);
}

void Canvas2D::fillGradient(Rect r, Color from, Color to, bool horizontal, float radius) {
  shapeQuad(r, radius, 0.0f, from, to, horizontal);
}

void Canvas2D::drawImage(TextureId texture, Rect r, Color tint, Vec4 uv) {
  if (!texture || r.w <= 0.0f || r.h <= 0.0f) return;
  quad(vertex(r.x, r.y, uv.x, uv.y, tint, 0, 0, 0, 0, 0, 0, 1),
       vertex(r.x + r.w, r.y, uv.z, uv.y, tint, 0, 0, 0, 0, 0, 0, 1),
       vertex(r.x + r.w, r.y + r.h, uv.z, uv.w, tint, 0, 0, 0, 0, 0, 0, 1),
       vertex(r.x, r.y + r.h, uv.x, uv.w, tint, 0, 0, 0, 0, 0, 0, 1), CanvasFill::Image, nullptr, texture);
}

int bakedTextSize(float size) {
  const int s = std::max(1, int(std::lround(size)));
  if (s <= 48) return s;
  // Rounds to the nearest multiple of 4, ties upward: 49 gives 48 and 50 gives 52. Above 128 the
  // step is 16, so 136 gives 144, and 256 is the ceiling. Fewer sizes mean fewer atlases.
  if (s <= 128) return (s + 2) / 4 * 4;
  return std::min(256, (s + 8) / 16 * 16);
}

const FontAtlas* Canvas2D::atlasFor(const TextStyle& style) {
  FontFace* face = fonts_ ? fonts_->face(style.weight) : nullptr;
  if (!face) return nullptr;
  return &face->atlas(bakedTextSize(style.size));
}

Canvas2D::PlacedText Canvas2D::layout(const std::string& utf8, Rect box, const TextStyle& style,
                                      const FontAtlas& atlas) {
  // Laid out at the baked size, then scaled to the asked one (1 up to 48 px).
  const float scale = style.size / float(atlas.pixelSize());
  // The box is put in baked units: at size 50 with an atlas of 52, a 100-pixel box becomes 104
  // wide, so lines wrap where the scaled text reaches the real edge.
  const TextBox tb{0.0f, 0.0f, box.w / scale, box.h / scale, style.align, style.valign, style.lineSpacing, style.wrap};
  if (layouts_) return {layouts_->layout(atlas, utf8, tb), scale, {box.x, box.y}};
  uncached_ = layoutText(atlas, utf8, tb);
  return {uncached_, scale, {box.x, box.y}};
}

void Canvas2D::glyphs(const PlacedText& text, const FontAtlas& atlas, Vec2 o, Color c) {
  const float s = text.scale;
  for (const PlacedGlyph& g : text.layout.glyphs) {
    const float x0 = text.origin.x + g.x0 * s, x1 = text.origin.x + g.x1 * s;
    const float y0 = text.origin.y + g.y0 * s, y1 = text.origin.y + g.y1 * s;
    quad(vertex(x0 + o.x, y0 + o.y, g.u0, g.v0, c, 0, 0, 0, 0, 0, 0, 2),
         vertex(x1 + o.x, y0 + o.y, g.u1, g.v0, c, 0, 0, 0, 0, 0, 0, 2),
         vertex(x1 + o.x, y1 + o.y, g.u1, g.v1, c, 0, 0, 0, 0, 0, 0, 2),
         vertex(x0 + o.x, y1 + o.y, g.u0, g.v1, c, 0, 0, 0, 0, 0, 0, 2), CanvasFill::Glyphs, &atlas, 0);
  }
}

Vec2 Canvas2D::drawText(const std::string& utf8, Rect box, const TextStyle& style) {
  const FontAtlas* atlas = atlasFor(style);
  if (!atlas) return Vec2(0.0f);
  const PlacedText l = layout(utf8, box, style, *atlas);
  if (style.outlineColor.a > 0.0f) {
    const float w = std::round(style.outlineWidth);
    // Eight copies around a circle, moved by whole pixels: width 2 puts the diagonal ones at 1, 1.
    // The shadow and then the text go over them.
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) * kPi / 4.0f;
      glyphs(l, *atlas, {std::round(std::cos(a) * w), std::round(std::sin(a) * w)}, style.outlineColor);
    }
  }
  if (style.shadowColor.a > 0.0f) glyphs(l, *atlas, style.shadowOffset, style.shadowColor);
  glyphs(l, *atlas, {0.0f, 0.0f}, style.color);
  return {l.layout.width * l.scale, l.layout.height * l.scale};
}

Vec2 Canvas2D::measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) {
  const FontAtlas* atlas = atlasFor(style);
  if (!atlas) return Vec2(0.0f);
  TextStyle s = style;
  // The style's own wrap is ignored: a width of zero or less measures unwrapped.
  s.wrap = wrapWidth > 0.0f;
  const PlacedText l = layout(utf8, {0, 0, wrapWidth, 0}, s, *atlas);
  return {l.layout.width * l.scale, l.layout.height * l.scale};
}

void Canvas2D::drawMesh(Rect r, const std::string& mesh, const Material* material, Quat rotation, float zoom) {
  if (!meshes_ || !material || r.w <= 0.0f || r.h <= 0.0f) return;
  const MeshId id = meshes_->find(mesh);
  if (id == kNoMesh) return;
  CanvasCommand c;
  c.kind = CanvasCommand::Kind::Mesh;
  c.rect = r;
  c.mesh = id;
  // A pointer is kept, so the material must live until the commands have been drawn.
  c.material = material;
  c.rotation = rotation;
  c.zoom = zoom;
  c.clip = currentClip();
  commands_.push_back(c);
}

void Canvas2D::pushClip(Rect r) {
  if (!clips_.empty()) {
    const Rect p = clips_.back();
    const float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
    const float x1 = std::min(r.x + r.w, p.x + p.w), y1 = std::min(r.y + r.h, p.y + p.h);
    // Nested clips can't widen their parent. occlude and shapeQuad read a width of zero or less as
    // no clip, so an empty overlap is kept at 0.001 instead.
    r = {x0, y0, std::max(0.001f, x1 - x0), std::max(0.001f, y1 - y0)};
  }
  clips_.push_back(r);
}

void Canvas2D::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace gr
