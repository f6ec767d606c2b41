// png_writer.h -- saves RGBA pixels (rows from the top) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gr {

// Returns "" or a message naming the file.
std::string writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace gr
