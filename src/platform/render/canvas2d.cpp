// canvas2d.cpp -- recording quads and commands; batches while texture and clip agree.
#include "platform/render/canvas2d.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font_atlas.h"

namespace gr {

namespace {
CanvasVertex vertex(float x, float y, float u, float v, Color c, float sx, float sy, float hw, float hh, float radius,
                    float outline, float mode) {
  return CanvasVertex{x, y, u, v, c.r, c.g, c.b, c.a, sx, sy, hw, hh, radius, outline, mode, 0.0f};
}
bool sameClip(Rect a, Rect b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

void Canvas2D::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

void Canvas2D::quad(const CanvasVertex& tl, const CanvasVertex& tr, const CanvasVertex& br, const CanvasVertex& bl,
                    const FontAtlas* atlas, TextureId texture) {
  const Rect clip = currentClip();
  if (commands_.empty() || commands_.back().kind != CanvasCommand::Kind::Triangles || commands_.back().atlas != atlas ||
      commands_.back().texture != texture || !sameClip(commands_.back().clip, clip)) {
    CanvasCommand c;
    c.atlas = atlas;
    c.texture = texture;
    c.firstIndex = std::uint32_t(indices_.size());
    c.clip = clip;
    commands_.push_back(c);
  }
  const auto base = std::uint32_t(vertices_.size());
  vertices_.insert(vertices_.end(), {tl, tr, br, bl});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  commands_.back().indexCount += 6;
}

void Canvas2D::shapeQuad(Rect r, float radius, float outline, Color c0, Color c1, bool horizontal) {
  if (r.w <= 0.0f || r.h <= 0.0f) return;
  // One pixel of margin around the shape leaves room for its anti-aliased edge.
  const float hw = r.w * 0.5f, hh = r.h * 0.5f, m = 1.0f;
  radius = std::clamp(radius, 0.0f, std::min(hw, hh));
  const Color ctl = c0, ctr = horizontal ? c1 : c0, cbr = c1, cbl = horizontal ? c0 : c1;
  quad(vertex(r.x - m, r.y - m, 0, 0, ctl, -hw - m, -hh - m, hw, hh, radius, outline, 0),
       vertex(r.x + r.w + m, r.y - m, 1, 0, ctr, hw + m, -hh - m, hw, hh, radius, outline, 0),
       vertex(r.x + r.w + m, r.y + r.h + m, 1, 1, cbr, hw + m, hh + m, hw, hh, radius, outline, 0),
       vertex(r.x - m, r.y + r.h + m, 0, 1, cbl, -hw - m, hh + m, hw, hh, radius, outline, 0), nullptr, 0);
}

void Canvas2D::fillRoundedRect(Rect r, float radius, Color c) {
  shapeQuad(r, radius, 0.0f, c, c, false);
}

void Canvas2D::strokeRoundedRect(Rect r, float radius, float thickness, Color c) {
  shapeQuad(r, radius, std::max(thickness, 0.5f), c, c, false);
}

void Canvas2D::fillCircle(Vec2 p, float radius, Color c) {
  shapeQuad({p.x - radius, p.y - radius, 2 * radius, 2 * radius}, radius, 0.0f, c, c, false);
}

void Canvas2D::strokeCircle(Vec2 p, float radius, float thickness, Color c) {
  shapeQuad({p.x - radius, p.y - radius, 2 * radius, 2 * radius}, radius, std::max(thickness, 0.5f), c, c, false);
}

void Canvas2D::fillGradient(Rect r, Color from, Color to, bool horizontal, float radius) {
  shapeQuad(r, radius, 0.0f, from, to, horizontal);
}

void Canvas2D::drawImage(TextureId texture, Rect r, Color tint, Vec4 uv) {
  if (!texture || r.w <= 0.0f || r.h <= 0.0f) return;
  quad(vertex(r.x, r.y, uv.x, uv.y, tint, 0, 0, 0, 0, 0, 0, 1),
       vertex(r.x + r.w, r.y, uv.z, uv.y, tint, 0, 0, 0, 0, 0, 0, 1),
       vertex(r.x + r.w, r.y + r.h, uv.z, uv.w, tint, 0, 0, 0, 0, 0, 0, 1),
       vertex(r.x, r.y + r.h, uv.x, uv.w, tint, 0, 0, 0, 0, 0, 0, 1), nullptr, texture);
}

int bakedTextSize(float size) {
  const int s = std::max(1, int(std::lround(size)));
  if (s <= 48) return s;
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
         vertex(x0 + o.x, y1 + o.y, g.u0, g.v1, c, 0, 0, 0, 0, 0, 0, 2), &atlas, 0);
  }
}

Vec2 Canvas2D::drawText(const std::string& utf8, Rect box, const TextStyle& style) {
  const FontAtlas* atlas = atlasFor(style);
  if (!atlas) return Vec2(0.0f);
  const PlacedText l = layout(utf8, box, style, *atlas);
  if (style.outlineColor.a > 0.0f) {
    const float w = std::round(style.outlineWidth);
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
    r = {x0, y0, std::max(0.001f, x1 - x0), std::max(0.001f, y1 - y0)};
  }
  clips_.push_back(r);
}

void Canvas2D::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace gr
