// canvas2d.h -- the 2D layer the UI draws on: shapes, images, text and 3D previews.
//
// A Canvas2D records what to draw in drawable pixels, (0,0) at the top-left; the
// renderer draws the record after the 3D scene, in call order (later calls on top).
// Shapes are anti-aliased by distance in the fragment shader, so rounded corners and
// rings stay smooth at any size. Text is laid out with text_layout.h and drawn from
// an atlas baked at the exact pixel size up to 48 px, so it stays crisp at any UI
// scale; larger text shares atlases in steps of 4 (to 128 px) and 16 px, so a text
// whose size is animated does not bake a new atlas every frame.
// Colours are linear (gr::Color); the canvas converts them for display.
// Every pixel a quad covers costs a software rasteriser a shader run and a blend, so
// the record touches as few as it can: a ring draws only the band around its edge, a
// soft shadow is one quad shaded with all its layers at once, and an opaque shape
// cuts what it hides out of everything recorded before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_library.h"
#include "platform/render/text_layout.h"
#include "platform/render/text_layout_cache.h"

namespace gr {

struct Material;
class FontFace;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

enum class FontWeight { Regular, Bold };

// The atlas size text of `size` pixels is drawn from (see above).
int bakedTextSize(float size);

struct TextStyle {
  float size = 24.0f;  // pixels
  Color color{1.0f};
  FontWeight weight = FontWeight::Regular;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};  // drawn under the text when alpha > 0
  Vec2 shadowOffset{2.0f, 2.0f};
  Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // a ring of copies around the text when alpha > 0
  float outlineWidth = 2.0f;
};

// A texture the renderer owns (see Renderer::createTexture); 0 is none.
using TextureId = std::uint32_t;

struct CanvasVertex {
  float x, y;  // pixels
  float u, v;
  float r, g, b, a;  // linear colour
  float sx, sy;      // position inside the shape, from its centre
  float hw, hh;      // the shape's half size
  float radius, outline, mode, pad;
};

// How a batch's pixels are shaded, one program each (the canvas shader's MODE): flat
// shapes and rings, images, text glyphs, gradients (blended in linear light, encoded
// per pixel), soft shadows.
enum class CanvasFill : std::uint8_t { Flat, Image, Glyphs, Gradient, SoftShadow };
constexpr int kCanvasFillCount = 5;

// The layers a soft shadow stacks: copies of the shape grown from -0.35 to +0.65 of
// the blur, each of the same alpha, together as dark as the shadow's colour asks.
// A layered shape has at most kMaxShapeLayers.
constexpr int kSoftShadowLayers = 7;
constexpr int kMaxShapeLayers = 8;

struct CanvasCommand {
  enum class Kind { Triangles, Mesh };
  Kind kind = Kind::Triangles;
  // Triangles
  CanvasFill fill = CanvasFill::Flat;
  const FontAtlas* atlas = nullptr;  // text glyphs
  TextureId texture = 0;             // images
  std::uint32_t firstIndex = 0, indexCount = 0;
  Rect clip{0, 0, 0, 0};  // w == 0: no clip
  // Mesh preview
  Rect rect;
  MeshId mesh = kNoMesh;
  const Material* material = nullptr;
  Quat rotation = identityQuat();
  float zoom = 1.0f;
};

class FontProvider {
 public:
  virtual ~FontProvider() = default;
  virtual FontFace* face(FontWeight weight) = 0;  // null when the font file is missing
};

class Canvas2D {
 public:
  // With a layout cache, text laid out in an earlier frame is not laid out again
  // (the renderer keeps one, and one canvas whose buffers it reuses).
  Canvas2D(float width, float height, FontProvider* fonts, MeshLibrary* meshes, TextLayoutCache* layouts = nullptr)
      : width_(width), height_(height), fonts_(fonts), meshes_(meshes), layouts_(layouts) {}
  // Empties the record for a new frame of this size, keeping the buffers' room.
  void reset(float width, float height) {
    width_ = width;
    height_ = height;
    clear();
  }

  float width() const { return width_; }
  float height() const { return height_; }
  // True once an opaque rectangle covering the whole canvas has been recorded (a fade at
  // its height, a full-screen menu): nothing drawn under the canvas would show.
  bool coversEverything() const { return coversEverything_; }

  void fillRect(Rect r, Color c) { fillRoundedRect(r, 0.0f, c); }
  void fillRoundedRect(Rect r, float radius, Color c);
  void strokeRoundedRect(Rect r, float radius, float thickness, Color c);
  void fillCircle(Vec2 centre, float radius, Color c);
  void strokeCircle(Vec2 centre, float radius, float thickness, Color c);  // a ring
  // A gradient from `from` to `to`, top to bottom (or left to right), with rounded corners.
  void fillGradient(Rect r, Color from, Color to, bool horizontal = false, float radius = 0.0f);
  // A soft drop shadow of the rounded rect r, blurred over `blur` pixels (sharp below
  // one).
  void fillSoftShadow(Rect r, float radius, float blur, Color c);
  // `layers` copies of the rounded rect r, the i-th grown by firstGrowth + i * step
  // pixels (its corner radius with it), each in `layer`, one over the other: what
  // drawing them one by one shows, shaded in one pass.
  void fillLayeredShape(Rect r, float radius, int layers, float firstGrowth, float step, Color layer);
  // An image (sRGB pixels) tinted by `tint`; uv = (u0, v0, u1, v1).
  void drawImage(TextureId texture, Rect r, Color tint = Color(1.0f), Vec4 uv = {0, 0, 1, 1});

  // Text in a box (see TextBox for wrap and alignment); returns the laid-out size.
  Vec2 drawText(const std::string& utf8, Rect box, const TextStyle& style);
  Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth = 0.0f);

  // A lit 3D view of a mesh filling `r` (ball skin previews). Unknown meshes draw nothing.
  void drawMesh(Rect r, const std::string& mesh, const Material* material, Quat rotation, float zoom = 1.0f);

  // Clips later drawing to r (intersected with the enclosing clip) until popClip.
  void pushClip(Rect r);
  void popClip();

  const std::vector<CanvasVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<CanvasCommand>& commands() const { return commands_; }
  void clear();

 private:
  // The shape r as quads over `area` (r and its anti-aliased margin, as a rule) less
  // `hole`; colours c0 to c1 run across `area`. `outline` is a ring's width or a
  // layered shape's step.
  struct ShapeCover {
    Rect area, hole;
    CanvasFill fill;
    float firstGrowth = 0.0f, layers = 0.0f;  // layered shapes (outline is then their step)
  };
  void shapeQuads(Rect r, float radius, float outline, Color c0, Color c1, bool horizontal, const ShapeCover& cover);
  void shapeQuad(Rect r, float radius, float outline, Color c0, Color c1, bool horizontal);
  // An opaque shape is about to cover `hole`: the quads recorded so far leave it out
  // (split into the bands around it), since nothing under an opaque pixel shows.
  void occlude(Rect hole);
  void quad(const CanvasVertex& tl, const CanvasVertex& tr, const CanvasVertex& br, const CanvasVertex& bl,
            CanvasFill fill, const FontAtlas* atlas, TextureId texture);
  // A layout at the atlas's size, drawn scaled by `scale` from `origin`.
  struct PlacedText {
    const TextLayout& layout;
    float scale;
    Vec2 origin;
  };
  void glyphs(const PlacedText& text, const FontAtlas& atlas, Vec2 offset, Color c);
  const FontAtlas* atlasFor(const TextStyle& style);
  PlacedText layout(const std::string& utf8, Rect box, const TextStyle& style, const FontAtlas& atlas);
  Rect currentClip() const { return clips_.empty() ? Rect{0, 0, 0, 0} : clips_.back(); }

  float width_, height_;
  FontProvider* fonts_;
  MeshLibrary* meshes_;
  TextLayoutCache* layouts_;
  TextLayout uncached_;  // the last layout, without a cache
  std::vector<CanvasVertex> vertices_;
  std::vector<std::uint32_t> indices_, occludedIndices_;
  std::vector<CanvasCommand> commands_;
  std::vector<Rect> clips_;
  bool coversEverything_ = false;
};

}  // namespace gr
