// text_layout_cache.cpp -- keys, lookup and the end-of-frame sweep.
#include "platform/render/text_layout_cache.h"

#include <functional>

namespace gr {

bool TextLayoutCache::Key::operator==(const Key& o) const {
  return atlas == o.atlas && generation == o.generation && box.x == o.box.x && box.y == o.box.y &&
         box.width == o.box.width && box.height == o.box.height && box.align == o.box.align &&
         box.valign == o.box.valign && box.lineSpacing == o.box.lineSpacing && box.wrap == o.box.wrap && text == o.text;
}

std::size_t TextLayoutCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<const void*>()(k.atlas));
  mix(std::hash<float>()(k.box.width));
  mix(std::hash<float>()(k.box.height));
  mix(std::size_t(k.box.align) * 3 + std::size_t(k.box.valign));
  return h;
}

const TextLayout& TextLayoutCache::layout(const FontAtlas& atlas, const std::string& text, const TextBox& box) {
  Key key{&atlas, atlas.generation(), text, box};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TextLayout laidOut = layoutText(atlas, text, box);
    it = entries_.emplace(std::move(key), Entry{std::move(laidOut)}).first;
  }
  it->second.used = true;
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
