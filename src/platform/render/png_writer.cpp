// png_writer.cpp -- stb_image_write; libstb.so carries the implementation.
#include "platform/render/png_writer.h"

#include <stb_image_write.h>

namespace gr {

// Checks that the buffer holds four bytes per pixel, then has stb encode it as rows of width * 4
// bytes with no padding.
std::string writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // A 2x2 image needs 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4)
    return "screenshot: no image to write to " + path;
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    return "screenshot: cannot write " + path;
  return {};
}

}  // namespace gr
