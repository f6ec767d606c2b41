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
#include <cassert>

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

const GlyphInfo& FontAtlas::glyph(std::uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.at('?');
}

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

namespace {

// Packs every glyph's box into a width x height atlas and, when they all fit, draws
// them into `pixels`, fills `packed` with where each went and `usedHeight` with the
// rows the boxes reach. Packing is deterministic: the same font, size and atlas size
// always give the same places, and so does any height down to the rows used (the
// packer puts each box as low as it fits, and none went higher).
bool packAndDraw(const stbtt_fontinfo& font, int pixelSize, int width, int height,
                 std::vector<stbtt_packedchar>& packed, std::vector<std::uint8_t>& pixels, int& usedHeight) {
  int glyphCount = 0;
  for (const Range& r : kRanges) glyphCount += r.count;
  packed.assign(static_cast<std::size_t>(glyphCount), stbtt_packedchar{});
  std::vector<stbtt_pack_range> ranges;
  int at = 0;
  for (const Range& r : kRanges) {
    stbtt_pack_range pr{};
    pr.font_size = float(pixelSize);
    pr.first_unicode_codepoint_in_range = r.first;
    pr.num_chars = r.count;
    pr.chardata_for_range = packed.data() + at;
    at += r.count;
    ranges.push_back(pr);
  }
  std::vector<stbrp_rect> rects(static_cast<std::size_t>(glyphCount));
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, nullptr, width, height, 0, 1, nullptr)) return false;
  const int n = stbtt_PackFontRangesGatherRects(&pc, &font, ranges.data(), int(ranges.size()), rects.data());
  stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
  const bool fits = std::all_of(rects.begin(), rects.begin() + n, [](const stbrp_rect& r) { return r.was_packed; });
  usedHeight = 0;
  for (auto r = rects.begin(); r != rects.begin() + n; ++r)
    if (r->was_packed) usedHeight = std::max(usedHeight, int(r->y + r->h) + 1);  // and the packer's edge padding
  if (fits) {
    pixels.assign(std::size_t(width) * std::size_t(height), 0);
    pc.pixels = pixels.data();
    stbtt_PackFontRangesRenderIntoRects(&pc, &font, ranges.data(), int(ranges.size()), rects.data());
  }
  stbtt_PackEnd(&pc);
  return fits;
}

}  // namespace

const std::vector<std::uint8_t>& FontAtlas::pixels() const {
  if (pixels_.empty() && face_ && width_ > 0) {
    std::vector<stbtt_packedchar> packed;
    int used = 0;
    const bool fits = packAndDraw(face_->info_->font, pixelSize_, width_, height_, packed, pixels_, used);
    assert(fits && "font atlas: the glyphs no longer fit the size they were baked at");
    (void)fits;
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

  // The glyphs' boxes are packed (cheap) into ever larger atlases, each step
  // doubling the shorter side, until they all fit; only then are they drawn, once.
  // A tight atlas is the memory it saves twice: here and in its GPU copy.
  // Then the rows no box reaches are cut off: a doubled side is up to half empty, and
  // a texture may be of any height.
  std::vector<stbtt_packedchar> packed;
  int width = 64, height = 64, used = 0;
  while (!packAndDraw(info_->font, pixelSize, width, height, packed, atlas->pixels_, used)) {
    assert(width <= 8192 && "font atlas: glyphs do not fit in 8192x8192");
    (width <= height ? width : height) *= 2;
  }
  height = std::min(height, used);
  atlas->pixels_.resize(std::size_t(width) * std::size_t(height));
  atlas->width_ = width;
  atlas->height_ = height;
  int at = 0;
  for (const Range& r : kRanges)
    for (int i = 0; i < r.count; ++i, ++at) {
      const int cp = r.first + i;
      if (cp != ' ' && stbtt_FindGlyphIndex(&info_->font, cp) == 0) continue;  // not in this font
      const stbtt_packedchar& pc = packed[std::size_t(at)];
      GlyphInfo g;
      g.x0 = pc.xoff;
      g.y0 = pc.yoff;
      g.x1 = pc.xoff2;
      g.y1 = pc.yoff2;
      g.u0 = float(pc.x0) / float(width);
      g.v0 = float(pc.y0) / float(height);
      g.u1 = float(pc.x1) / float(width);
      g.v1 = float(pc.y1) / float(height);
      g.advance = pc.xadvance;
      atlas->glyphs_[std::uint32_t(cp)] = g;
    }
  atlas->generation_ = gGeneration++;
  return atlas;
}

}  // namespace gr
