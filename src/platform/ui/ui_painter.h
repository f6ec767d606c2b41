// ui_painter.h -- what a UI graphic draws with: the frame's 2D canvas, the group
// alpha of where it sits, and textures for the shapes the canvas cannot draw itself
// (stars, icons, vector sprites), rasterised once per size and kept.
//
// A painter without a canvas (headless runs) draws nothing; layout, hit testing and
// events do not depend on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/canvas2d.h"
#include "platform/ui/ui_geometry.h"

namespace gr {

// Makes a GPU texture from straight-alpha RGBA rows (sRGB), top row first.
using TextureFactory = std::function<TextureId(int width, int height, const std::uint8_t* rgba)>;

class UiTextureCache {
 public:
  void setFactory(TextureFactory factory) { factory_ = std::move(factory); }
  bool canCreate() const { return static_cast<bool>(factory_); }
  // The texture for `key` at a pixel size; `raster` fills it the first time.
  TextureId get(const std::string& key, int width, int height,
                const std::function<void(std::vector<std::uint8_t>& rgba, int w, int h)>& raster);
  std::size_t size() const { return textures_.size(); }

 private:
  TextureFactory factory_;
  std::map<std::tuple<std::string, int, int>, TextureId> textures_;
};

struct UiPainter {
  Canvas2D* canvas = nullptr;
  UiTextureCache* textures = nullptr;
  float alpha = 1.0f;        // the product of the enclosing canvas groups
  bool interactable = true;  // false: the enclosing group switched input off

  static Rect toCanvas(const ScreenRect& r) { return Rect{r.x, r.y, r.w, r.h}; }
};

}  // namespace gr
