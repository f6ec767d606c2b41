// font_atlas.h -- TrueType glyphs baked into one alpha atlas per pixel size.
//
// Text is drawn at exactly the pixel size it was baked for, so it stays crisp at any
// UI scale: a FontFace bakes a new atlas the first time a size is asked for. An
// atlas covers Latin-1 plus the punctuation, arrows and symbols menus use (stars,
// check marks, triangles), packed tightly: the atlas grows by doubling its shorter side
// until every glyph's box fits. The pixels are CPU data; the 2D renderer uploads them
// and then releases them (releasePixels), and pixels() draws them again, identical,
// if they are asked for after that: only the glyphs' places stay in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gr {

struct GlyphInfo {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, 0..1
  float advance = 0;
};

class FontFace;

class FontAtlas {
 public:
  int pixelSize() const { return pixelSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Drawn again, the same as when baked, if released.
  const std::vector<std::uint8_t>& pixels() const;
  // Frees the pixels (once they are uploaded); the atlas stays usable for layout.
  void releasePixels() const;
  float ascent() const { return ascent_; }    // above the baseline, positive
  float descent() const { return descent_; }  // below the baseline, positive
  float lineHeight() const { return ascent_ + descent_ + lineGap_; }
  // The glyph for a code point; the replacement glyph '?' for one the atlas lacks.
  const GlyphInfo& glyph(std::uint32_t codepoint) const;
  bool has(std::uint32_t codepoint) const { return glyphs_.count(codepoint) != 0; }
  float kerning(std::uint32_t left, std::uint32_t right) const;
  std::uint64_t generation() const { return generation_; }  // for GPU caches

 private:
  friend class FontFace;
  const FontFace* face_ = nullptr;
  int pixelSize_ = 0;
  int width_ = 0, height_ = 0;
  float scale_ = 1.0f;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::vector<std::uint8_t> pixels_;  // empty once released
  std::unordered_map<std::uint32_t, GlyphInfo> glyphs_;
  std::uint64_t generation_ = 0;
};

class FontFace {
 public:
  // Reads a .ttf file; returns nothing and sets `error` naming the file when it cannot.
  static std::unique_ptr<FontFace> load(const std::string& path, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The atlas for a pixel size (clamped to 4..256), baked on first use.
  const FontAtlas& atlas(int pixelSize);
  const std::string& path() const { return path_; }

 private:
  friend class FontAtlas;
  FontFace() = default;
  std::unique_ptr<FontAtlas> bake(int pixelSize) const;
  std::string path_;
  struct Info;  // the font's parsed header and its mapped file
  std::unique_ptr<Info> info_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

// The fonts the game's UI uses, from the fonts-dejavu-core package.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace gr
