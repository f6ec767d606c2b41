// icon_painter.h -- the game's icon, drawn in code: a gold brilliant-cut gem resting on a
// navy ball, on a transparent square. Any size; every pixel is the average of a grid of
// samples, so small sizes stay clean.
#pragma once

#include <cstdint>
#include <vector>

namespace gr::icon {

// `size` x `size` RGBA pixels, rows from the top, straight (not premultiplied) alpha.
std::vector<std::uint8_t> paintIcon(int size);

}  // namespace gr::icon
