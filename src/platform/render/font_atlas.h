// font_atlas.h -- TrueType glyphs baked into one alpha atlas per pixel size.
//
// Text is drawn at exactly the pixel size it was baked for, so it stays crisp at any
// UI scale: a FontFace makes a new atlas the first time a size is asked for. An atlas
// may hold Latin-1 plus the punctuation, arrows and symbols menus use (stars, check
// marks, triangles), but bakes each glyph only when it is first asked for (laying out
// a text asks for its letters): a title at one size costs its few letters, not the
// whole set. A glyph keeps its texels once placed, so its texture coordinates are in
// texels (the 2D shader divides by the texture's size): adding glyphs only adds rows
// at the bottom, and text laid out before stays right. The pixels are CPU data; the 2D
// renderer uploads them and then releases them (releasePixels), and pixels() draws
// them again, identical, if they are asked for after that: only the glyphs' places
// stay in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gr {

struct GlyphInfo {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, in texels
  float advance = 0;
};

class FontFace;

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  int pixelSize() const { return pixelSize_; }
  int width() const { return width_; }
  int height() const { return height_; }  // the rows the glyphs baked so far reach
  // Drawn again, the same as when baked, if released; always width() x height().
  const std::vector<std::uint8_t>& pixels() const;
  // Frees the pixels (once they are uploaded); the atlas stays usable for layout.
  void releasePixels() const;
  float ascent() const { return ascent_; }    // above the baseline, positive
  float descent() const { return descent_; }  // below the baseline, positive
  float lineHeight() const { return ascent_ + descent_ + lineGap_; }
  // The glyph for a code point, baked on first use; the replacement glyph '?' for one
  // the atlas cannot hold (outside its set, missing from the font, or no room left).
  const GlyphInfo& glyph(std::uint32_t codepoint) const;
  // Whether the glyph is in the atlas's set and the font draws it.
  bool has(std::uint32_t codepoint) const;
  float kerning(std::uint32_t left, std::uint32_t right) const;
  // Changes whenever glyphs are added (for GPU copies and cached layouts).
  std::uint64_t generation() const { return generation_; }

 private:
  friend class FontFace;
  // Glyphs are added from const lookups (the atlas is a cache of the face's glyphs).
  const GlyphInfo* add(std::uint32_t codepoint) const;
  void draw(std::uint32_t codepoint, const GlyphInfo& g) const;
  struct Packer;  // where the next glyphs go: the packer's skyline over the atlas
  const FontFace* face_ = nullptr;
  int pixelSize_ = 0;
  int width_ = 0;
  mutable int height_ = 0;
  float scale_ = 1.0f;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  mutable std::vector<std::uint8_t> pixels_;                     // empty once released
  mutable std::unordered_map<std::uint32_t, GlyphInfo> glyphs_;  // baked
  mutable std::unordered_set<std::uint32_t> missing_;            // asked for, drawn as '?'
  mutable std::unique_ptr<Packer> packer_;
  mutable std::uint64_t generation_ = 0;
};

class FontFace {
 public:
  // Reads a .ttf file; returns nothing and sets `error` naming the file when it cannot.
  static std::unique_ptr<FontFace> load(const std::string& path, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The atlas for a pixel size (clamped to 4..256), made on first use.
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
