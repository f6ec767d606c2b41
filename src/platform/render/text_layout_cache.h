// text_layout_cache.h -- laid-out text kept from frame to frame until it changes.
//
// The UI draws the same labels every frame; laying them out again each time (UTF-8
// decoding, word wrap, kerning) is most of the 2D layer's CPU. The cache maps what
// decides a layout (the atlas and its generation, the text, the box's size, its
// alignment, spacing and wrap) to the layout itself. A layout not asked for during a
// frame is dropped when the frame ends, so the cache holds one frame's texts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/text_layout.h"

namespace gr {

class TextLayoutCache {
 public:
  // The layout of `text` in `box` (its position is part of the layout, as layoutText
  // places it); laid out on the first call, then served from the cache.
  const TextLayout& layout(const FontAtlas& atlas, const std::string& text, const TextBox& box);
  // Drops what was not asked for since the previous call.
  void endFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  // What decides a layout besides the text. Looked up by hash first, so that finding a
  // label drawn every frame copies nothing; the text is copied once, with its layout.
  struct Entry {
    const FontAtlas* atlas;
    std::uint64_t generation;
    std::string text;
    TextBox box;
    TextLayout layout;
    bool used = true;
    bool matches(const FontAtlas& a, const std::string& t, const TextBox& b) const;
  };
  static std::size_t hashOf(const FontAtlas& atlas, const std::string& text, const TextBox& box);
  std::unordered_multimap<std::size_t, Entry> entries_;
};

}  // namespace gr
