// text_layout.cpp -- greedy word wrap, then per-line alignment.
#include "platform/render/text_layout.h"

#include <cmath>

namespace gr {

// Turns UTF-8 text into positioned glyph quads grouped in lines. layoutText decodes the bytes,
// cuts them at newlines and lets wrapParagraph append Runs whose pens start at zero; alignment
// waits until all runs exist, since it needs their widths and the block's height. Decoding does
// not fail: a malformed byte becomes U+FFFD and reading goes on at the next byte.
std::vector<std::uint32_t> decodeUtf8(const std::string& text) {
  std::vector<std::uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned c = s[i];
    std::size_t extra = 0;
    std::uint32_t cp = c;
    if (c >= 0x80) {
      if ((c >> 5) == 6)
        extra = 1, cp = c & 0x1F;
      else if ((c >> 4) == 14)
        extra = 2, cp = c & 0x0F;
      else if ((c >> 3) == 30)
        extra = 3, cp = c & 0x07;
      else
        extra = n;  // a stray continuation byte or an invalid lead byte
    }
    // For an invalid lead byte extra is n, so this test fails and it shares the path of a sequence
    // cut off by the end of the text.
    bool ok = i + extra < n;
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      const unsigned cc = s[i + k];
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just the one byte, so a good character after a broken lead survives: C3 41 gives
      // U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

namespace {

// Both vectors keep the same length, and width is valid only once push has set it.
struct Run {  // a line before alignment: code points and their pen positions
  std::vector<std::uint32_t> cps;
  std::vector<float> pens;
  float width = 0;
};

// A next of 0 means nothing follows, so no kerning is added.
float advanceOf(const FontAtlas& f, std::uint32_t cp, std::uint32_t next) {
  return f.glyph(cp).advance + (next ? f.kerning(cp, next) : 0.0f);
}

// Splits one paragraph (no '\n') into lines no wider than maxWidth (0 = unlimited).
void wrapParagraph(const FontAtlas& f, const std::vector<std::uint32_t>& cps, float maxWidth, std::vector<Run>& out) {
  Run line;
  std::size_t i = 0;
  // Closes a line and leaves r empty for the next one; the reset is needed because a moved-from
  // Run has no certain contents. An empty line is kept with width 0 and still takes its height.
  const auto push = [&](Run& r) {
    while (!r.cps.empty() && r.cps.back() == ' ') {  // trailing spaces take no room
      r.cps.pop_back();
      r.pens.pop_back();
    }
    r.width = 0;
    if (!r.cps.empty()) r.width = r.pens.back() + f.glyph(r.cps.back()).advance;
    out.push_back(std::move(r));
    r = Run{};
  };
  while (i < cps.size()) {
    // The next word with the spaces before it.
    std::size_t end = i;
    while (end < cps.size() && cps[end] == ' ') ++end;
    while (end < cps.size() && cps[end] != ' ') ++end;
    // Measures the word as if it continued the current line, kerning across the join included.
    float pen = line.cps.empty() ? 0.0f : line.pens.back() + advanceOf(f, line.cps.back(), cps[i]);
    std::vector<float> pens;
    for (std::size_t k = i; k < end; ++k) {
      pens.push_back(pen);
      pen += advanceOf(f, cps[k], k + 1 < end ? cps[k + 1] : 0);
    }
    // The small tolerance absorbs float rounding, so text still fits a box of exactly its own
    // width.
    const bool fits = maxWidth <= 0.0f || pen <= maxWidth + 0.01f;
    if (fits || line.cps.empty()) {
      if (!fits) {  // a word wider than the box on its own line: split between letters
        for (std::size_t k = i; k < end; ++k) {
          float x = line.cps.empty() ? 0.0f : line.pens.back() + advanceOf(f, line.cps.back(), cps[k]);
          // With letters 10 wide and a box of 25, the third would end at 30 and starts a new line
          // at 0. A letter wider than the box is placed anyway, because an empty line is not
          // pushed.
          if (!line.cps.empty() && x + f.glyph(cps[k]).advance > maxWidth) {
            push(line);
            x = 0.0f;
          }
          if (line.cps.empty() && cps[k] == ' ') continue;
          line.cps.push_back(cps[k]);
          line.pens.push_back(x);
        }
      } else {
        line.cps.insert(line.cps.end(), cps.begin() + long(i), cps.begin() + long(end));
        line.pens.insert(line.pens.end(), pens.begin(), pens.end());
      }
      i = end;
      continue;
    }
    // The word itself is not consumed: the next round measures it against an empty line, where it
    // is placed or split, so the loop always advances.
    push(line);  // the word starts the next line, without its leading spaces
    while (i < cps.size() && cps[i] == ' ') ++i;
  }
  push(line);
}

}  // namespace

TextLayout layoutText(const FontAtlas& f, const std::string& text, const TextBox& box) {
  const std::vector<std::uint32_t> cps = decodeUtf8(text);
  std::vector<Run> runs;
  std::vector<std::uint32_t> paragraph;
  const float wrapWidth = box.wrap ? box.width : 0.0f;
  // Runs one step past the end to close the last paragraph, so empty text gives one empty line and
  // "a\n" gives two.
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == '\n') {
      wrapParagraph(f, paragraph, wrapWidth, runs);
      paragraph.clear();
    } else if (cps[i] != '\r') {
      paragraph.push_back(cps[i] == '\t' ? ' ' : cps[i]);
    }
  }
  TextLayout out;
  const float lineHeight = f.lineHeight() * box.lineSpacing;
  out.height = lineHeight * float(runs.size());
  for (const Run& r : runs) out.width = std::max(out.width, r.width);

  float top = box.y;
  if (box.valign != TextVAlign::Top) {
    // Negative when the block is taller than the box: 120 in 100 starts 10 above it for Middle, 20
    // for bottom alignment.
    const float room = box.height - out.height;
    top += box.valign == TextVAlign::Middle ? room * 0.5f : room;
  }
  for (std::size_t li = 0; li < runs.size(); ++li) {
    const Run& r = runs[li];
    float left = box.x;
    if (box.align != TextAlign::Left) {
      const float room = box.width - r.width;
      left += box.align == TextAlign::Center ? room * 0.5f : room;
    }
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    line.width = r.width;
    // Half the extra spacing above and below keeps a block centred in its box.
    line.baseline = std::round(top + float(li) * lineHeight + (lineHeight - f.lineHeight()) * 0.5f + f.ascent());
    left = std::round(left);
    for (std::size_t k = 0; k < r.cps.size(); ++k) {
      const GlyphInfo& g = f.glyph(r.cps[k]);
      if (g.x1 <= g.x0) continue;  // spaces: nothing to draw
      // Each pen is rounded from its exact value, so errors do not add up: pens 7.4 and 14.8 land
      // on 7 and 15.
      const float px = left + std::round(r.pens[k]);
      out.glyphs.push_back(
          {r.cps[k], px + g.x0, line.baseline + g.y0, px + g.x1, line.baseline + g.y1, g.u0, g.v0, g.u1, g.v1});
    }
    // Counted from the output, since skipped spaces make it smaller than the run's code points.
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.lines.push_back(line);
  }
  return out;
}

}  // namespace gr
