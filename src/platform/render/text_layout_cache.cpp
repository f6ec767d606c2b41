// text_layout_cache.cpp -- hashing what decides a layout, lookup and the end-of-frame sweep.
#include "platform/render/text_layout_cache.h"

#include <functional>
#include <string_view>
#include <utility>

namespace gr {

// Keeps laid-out texts in a multimap keyed by a hash of the text, atlas and part of the box. A
// lookup walks the entries that share a hash until one matches in full, and otherwise lays the
// text out and stores it. Each lookup marks its entry as used; the end-of-frame sweep erases
// unmarked entries and clears the other marks.
bool TextLayoutCache::Entry::matches(const FontAtlas& a, const std::string& t, const TextBox& b) const {
  return atlas == &a && generation == a.generation() && box.x == b.x && box.y == b.y && box.width == b.width &&
         box.height == b.height && box.align == b.align && box.valign == b.valign && box.lineSpacing == b.lineSpacing &&
         box.wrap == b.wrap && text == t;
}

std::size_t TextLayoutCache::hashOf(const FontAtlas& atlas, const std::string& text, const TextBox& box) {
  std::size_t h = std::hash<std::string_view>()(text);
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>()(&atlas));
  // Position, line spacing, wrap and atlas generation stay out of the hash; layouts differing only
  // there share a key and matches() separates them.
  mix(std::hash<float>()(box.width));
  mix(std::hash<float>()(box.height));
  mix(std::size_t(box.align) * 3 + std::size_t(box.valign));
  return h;
}

const TextLayout& TextLayoutCache::layout(const FontAtlas& atlas, const std::string& text, const TextBox& box) {
  const std::size_t hash = hashOf(atlas, text, box);
  auto [it, end] = entries_.equal_range(hash);
  while (it != end && !it->second.matches(atlas, text, box)) ++it;
  if (it == end) {
    // Laid out first: the layout may add the text's glyphs to the atlas, a new generation.
    TextLayout laidOut = layoutText(atlas, text, box);
    it = entries_.emplace(hash, Entry{&atlas, atlas.generation(), text, box, std::move(laidOut)});
  }
  it->second.used = true;
  // The reference survives later insertions, even a rehash, but not the endFrame() that erases its
  // entry.
  return it->second.layout;
}

void TextLayoutCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace gr
