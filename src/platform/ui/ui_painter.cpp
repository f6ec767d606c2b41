// ui_painter.cpp -- the texture cache of rasterised shapes.
#include "platform/ui/ui_painter.h"

namespace gr {

// Once a key and size are stored, `raster` is not called again, so the key must name everything
// that changes the picture.
TextureId UiTextureCache::get(const std::string& key, int width, int height,
                              const std::function<void(std::vector<std::uint8_t>&, int, int)>& raster) {
  if (!factory_ || width <= 0 || height <= 0) return 0;
  const auto k = std::make_tuple(key, width, height);
  auto it = textures_.find(k);
  if (it != textures_.end()) return it->second;
  // Zero-filled, so pixels the raster leaves alone stay fully transparent.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
  raster(rgba, width, height);
  const TextureId id = factory_(width, height, rgba.data());
  textures_[k] = id;
  return id;
}

}  // namespace gr
