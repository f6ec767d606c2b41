// font_atlas.cpp -- stb_truetype packing. libstb.so carries the implementation.
#include "platform/render/font_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace gr {

// The font file is mapped, not read: only the tables and outlines the atlases use
// become resident, as clean pages of the file (a copy would hold all of it, 0.7 MiB
// a face, in the heap).
struct FontFace::Info {
  stbtt_fontinfo font{};
  void* mapped = MAP_FAILED;
  std::size_t size = 0;
  Info() = default;
  Info(const Info&) = delete;
  Info& operator=(const Info&) = delete;
  ~Info() {
    if (mapped != MAP_FAILED) munmap(mapped, size);
  }
};

namespace {

struct Range {
  int first;
  int count;
};
// Latin-1, dashes and quotes, arrows, geometric shapes, stars, card suits, check marks.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2010, 24}, {0x2030, 11}, {0x2190, 6},
                             {0x25A0, 2}, {0x25B2, 1}, {0x25B6, 1},  {0x25BC, 1},  {0x25C0, 1},
                             {0x25CF, 1}, {0x2605, 2}, {0x2660, 8},  {0x2713, 5}};

std::atomic<std::uint64_t> gGeneration{1};

}  // namespace

float FontAtlas::kerning(std::uint32_t left, std::uint32_t right) const {
  if (!face_) return 0.0f;
  return scale_ * float(stbtt_GetCodepointKernAdvance(&face_->info_->font, int(left), int(right)));
}

std::unique_ptr<FontFace> FontFace::load(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "font: cannot open " + path + " (install the fonts-dejavu-core package)";
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace());
  face->path_ = path;
  face->info_ = std::make_unique<Info>();
  Info& info = *face->info_;
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    info.size = std::size_t(st.st_size);
    info.mapped = mmap(nullptr, info.size, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  close(fd);
  const auto* bytes = static_cast<const unsigned char*>(info.mapped);
  const int offset = info.mapped == MAP_FAILED ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&info.font, bytes, offset)) {
    error = "font: " + path + " is not a TrueType font";
    return nullptr;
  }
  return face;
}

FontFace::~FontFace() = default;

const FontAtlas& FontFace::atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto& slot = atlases_[pixelSize];
  if (!slot) slot = bake(pixelSize);
  return *slot;
}

// The packer keeps its skyline between additions, so glyphs placed stay where they are.
// Its context points into itself and its nodes: it never moves once made.
struct FontAtlas::Packer {
  stbrp_context context{};
  std::vector<stbrp_node> nodes;
};

namespace {
constexpr int kPadding = 1;          // empty texels left and above each glyph, as the packer keeps them
constexpr int kMaxAtlasRows = 8192;  // the tallest an atlas may grow (a texture's side on small GPUs)

bool inSet(std::uint32_t codepoint) {
  return std::any_of(std::begin(kRanges), std::end(kRanges), [codepoint](const Range& r) {
    return codepoint >= std::uint32_t(r.first) && codepoint < std::uint32_t(r.first + r.count);
  });
}
}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::has(std::uint32_t codepoint) const {
  if (!face_ || !inSet(codepoint)) return false;
  return codepoint == ' ' || stbtt_FindGlyphIndex(&face_->info_->font, int(codepoint)) != 0;
}

const GlyphInfo& FontAtlas::glyph(std::uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  if (!missing_.count(codepoint)) {
    if (const GlyphInfo* added = has(codepoint) ? add(codepoint) : nullptr) return *added;
    missing_.insert(codepoint);  // the next lookup of it is a plain find
  }
  return glyphs_.at('?');
}

// Drawn as the font packer draws into its rectangles (the same rasteriser call at the
// same scale), so a glyph's texels do not depend on which glyphs came before it.
void FontAtlas::draw(std::uint32_t codepoint, const GlyphInfo& g) const {
  const int x = int(g.u0), y = int(g.v0), w = int(g.u1) - x, h = int(g.v1) - y;
  if (w <= 0 || h <= 0) return;
  const stbtt_fontinfo& font = face_->info_->font;
  const int index = stbtt_FindGlyphIndex(&font, int(codepoint));
  stbtt_MakeGlyphBitmapSubpixel(&font, pixels_.data() + std::size_t(y) * std::size_t(width_) + std::size_t(x), w, h,
                                width_, scale_, scale_, 0.0f, 0.0f, index);
}

const GlyphInfo* FontAtlas::add(std::uint32_t codepoint) const {
  const stbtt_fontinfo& font = face_->info_->font;
  const int index = stbtt_FindGlyphIndex(&font, int(codepoint));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBoxSubpixel(&font, index, scale_, scale_, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
  stbrp_rect rect{};
  rect.w = x1 - x0 + kPadding;
  rect.h = y1 - y0 + kPadding;
  if (!stbrp_pack_rects(&packer_->context, &rect, 1) || !rect.was_packed) return nullptr;
  int advance = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&font, index, &advance, &lsb);
  GlyphInfo g;
  g.x0 = float(x0);
  g.y0 = float(y0);
  g.x1 = float(x1);
  g.y1 = float(y1);
  g.u0 = float(rect.x + kPadding);
  g.v0 = float(rect.y + kPadding);
  g.u1 = float(rect.x + rect.w);
  g.v1 = float(rect.y + rect.h);
  g.advance = scale_ * float(advance);
  // One empty row below the lowest glyph, as between any two: a scaled glyph's
  // filter reads one texel past its box.
  const int rows = std::max(height_, rect.y + rect.h + kPadding);
  if (!pixels_.empty()) pixels_.resize(std::size_t(width_) * std::size_t(rows), 0);
  height_ = rows;
  const GlyphInfo& placed = glyphs_[codepoint] = g;
  if (!pixels_.empty()) draw(codepoint, placed);
  generation_ = gGeneration++;
  return &placed;
}

const std::vector<std::uint8_t>& FontAtlas::pixels() const {
  const std::size_t size = std::size_t(width_) * std::size_t(height_);
  if (pixels_.size() != size) {
    pixels_.assign(size, 0);
    for (const auto& [codepoint, g] : glyphs_) draw(codepoint, g);
  }
  return pixels_;
}

void FontAtlas::releasePixels() const {
  std::vector<std::uint8_t>().swap(pixels_);
}

std::unique_ptr<FontAtlas> FontFace::bake(int pixelSize) const {
  auto atlas = std::make_unique<FontAtlas>();
  atlas->face_ = this;
  atlas->pixelSize_ = pixelSize;
  atlas->scale_ = stbtt_ScaleForPixelHeight(&info_->font, float(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
  atlas->ascent_ = float(ascent) * atlas->scale_;
  atlas->descent_ = float(-descent) * atlas->scale_;
  atlas->lineGap_ = float(gap) * atlas->scale_;
  // Wide enough for a few of the widest glyphs a row; rows are added as glyphs come.
  int width = 64;
  while (width < 4 * pixelSize) width *= 2;
  atlas->width_ = width;
  atlas->packer_ = std::make_unique<FontAtlas::Packer>();
  FontAtlas::Packer& packer = *atlas->packer_;
  // As the font packer sets it up: the right column and the rows past the last stay empty.
  packer.nodes.resize(std::size_t(width - kPadding));
  stbrp_init_target(&packer.context, width - kPadding, kMaxAtlasRows - kPadding, packer.nodes.data(),
                    int(packer.nodes.size()));
  // The replacement glyph and the space are always there.
  atlas->add('?');
  atlas->add(' ');
  return atlas;
}

}  // namespace gr
