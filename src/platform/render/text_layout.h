// text_layout.h -- places UTF-8 text in a box: line breaks, word wrap, alignment.
//
// Pure geometry on a FontAtlas, no GL: the 2D batch draws the result, the UI measures
// with it. Units are pixels, y grows downwards. Lines break at '\n' and, when a wrap
// width is given, before the word that would cross it (a word wider than the box is
// split between letters). Spaces at a wrap point are not drawn and do not count
// towards a line's width. Glyph origins are snapped to whole pixels so text is crisp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font_atlas.h"

namespace gr {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextBox {
  float x = 0, y = 0;  // top-left of the box
  float width = 0;     // 0: no wrap, and horizontal alignment is around x
  float height = 0;    // 0: vertical alignment is around y
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool wrap = true;
};

struct PlacedGlyph {
  std::uint32_t codepoint = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen quad
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, in texels
};

struct TextLine {
  std::size_t firstGlyph = 0, glyphCount = 0;
  float width = 0;
  float baseline = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // lines x line height
};

// Decodes UTF-8; malformed bytes become U+FFFD so bad text still shows something.
std::vector<std::uint32_t> decodeUtf8(const std::string& text);

TextLayout layoutText(const FontAtlas& font, const std::string& text, const TextBox& box);

}  // namespace gr
