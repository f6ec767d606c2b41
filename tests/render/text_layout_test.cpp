// text_layout_test.cpp -- wrapping, alignment and UTF-8 on the real UI font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/text_layout.h"
#include "process_temp_dir.h"

namespace gr {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    face_ = FontFace::load(kDefaultFontPath, error).release();
    ASSERT_NE(face_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete face_;
    face_ = nullptr;
  }
  const FontAtlas& font() { return face_->atlas(24); }
  static float right(const TextLayout& l, const TextLine& line) {
    float r = -1e9f;
    for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) r = std::max(r, l.glyphs[i].x1);
    return r;
  }
  static float left(const TextLayout& l, const TextLine& line) { return l.glyphs[line.firstGlyph].x0; }
  static FontFace* face_;
};
FontFace* TextLayoutTest::face_ = nullptr;

// A font file that cannot serve gives no face and an error naming the file.
TEST(FontFaceLoad, AFileThatIsNoFontIsNamedInTheError) {
  const auto dir = test::freshProcessTempDir("font-load");
  const struct {
    const char* name;
    const char* bytes;  // null: no file at all
    const char* says;
  } cases[] = {
      {"missing.ttf", nullptr, "cannot open"},
      {"empty.ttf", "", "is not a TrueType font"},
      {"text.ttf", "not a font at all, just words", "is not a TrueType font"},
  };
  for (const auto& c : cases) {
    const std::string path = (dir / c.name).string();
    if (c.bytes) std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_EQ(FontFace::load(path, error), nullptr) << c.name;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(TextLayoutTest, AtlasHasEveryPrintableLetter) {
  const FontAtlas& f = font();
  for (char c = '!'; c <= '~'; ++c) {
    ASSERT_TRUE(f.has(std::uint32_t(c))) << c;
    const GlyphInfo& g = f.glyph(std::uint32_t(c));
    EXPECT_GT(g.x1 - g.x0, 0.0f) << "empty glyph for " << c << ": the atlas was too small";
    EXPECT_GT(g.advance, 0.0f);
  }
  EXPECT_TRUE(f.has(0x2605)) << "star for medals";
  EXPECT_GT(face_->atlas(96).glyph('W').x1 - face_->atlas(96).glyph('W').x0, 50.0f) << "large sizes bake too";
}

// Once uploaded, an atlas's pixels are released; a later upload (another renderer, a
// lost texture) asks for them again and must get the very same texels, or every
// glyph drawn from the new copy would show parts of its neighbours. Glyphs added
// later (a text with new letters) keep every earlier glyph's place and texels, since
// text laid out before still points at them, and drawn into the kept pixels they
// give the same atlas as drawing it all again.
TEST_F(TextLayoutTest, ReleasedAtlasPixelsAreDrawnAgainUnchanged) {
  for (int size : {13, 24, 96}) {
    SCOPED_TRACE(size);
    const FontAtlas& f = face_->atlas(size);
    const GlyphInfo w = f.glyph('W');
    const std::vector<std::uint8_t> baked = f.pixels();
    const int width = f.width();
    f.releasePixels();
    const std::vector<std::uint8_t>& again = f.pixels();
    ASSERT_EQ(again.size(), baked.size());
    EXPECT_TRUE(again == baked) << "the redrawn atlas differs from the one the glyphs' places were measured in";
    EXPECT_EQ(&face_->atlas(size), &f) << "releasing pixels keeps the atlas itself";

    const std::uint64_t generation = f.generation();
    for (std::uint32_t cp : {std::uint32_t('L'), std::uint32_t('e'), std::uint32_t('g'), 0x2605u, 0xC9u}) f.glyph(cp);
    EXPECT_NE(f.generation(), generation) << "new glyphs must reach the GPU copy";
    EXPECT_EQ(f.width(), width);
    EXPECT_EQ(f.glyph('W').u0, w.u0);
    EXPECT_EQ(f.glyph('W').v1, w.v1);
    EXPECT_EQ(f.glyph('W').x1, w.x1);
    const std::vector<std::uint8_t> grown = f.pixels();
    ASSERT_EQ(grown.size(), std::size_t(f.width()) * std::size_t(f.height()));
    ASSERT_GE(grown.size(), baked.size());
    for (int y = int(w.v0); y < int(w.v1); ++y)
      for (int x = int(w.u0); x < int(w.u1); ++x) {
        const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
        ASSERT_EQ(grown[at], baked[at]) << "an earlier glyph's texel changed at " << x << "," << y;
      }
    f.releasePixels();
    EXPECT_TRUE(f.pixels() == grown) << "glyphs drawn into the kept pixels differ from the atlas drawn whole";
  }
}

// Each glyph keeps its own texels (no two boxes overlap, all inside the atlas) in an
// atlas the glyphs fill well: a loose one costs its size twice, here and on the GPU.
TEST_F(TextLayoutTest, AtlasesAreTightAndGlyphsKeepTheirOwnTexels) {
  for (int size : {12, 24, 48, 92, 160}) {
    SCOPED_TRACE(size);
    const FontAtlas& f = face_->atlas(size);
    ASSERT_EQ(f.pixels().size(), std::size_t(f.width()) * std::size_t(f.height()));
    struct Box {
      int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    double inked = 0.0;
    for (std::uint32_t cp = 32; cp < 0x2720; ++cp) {
      if (!f.has(cp)) continue;
      const GlyphInfo& g = f.glyph(cp);
      const Box b{int(std::lround(g.u0)), int(std::lround(g.v0)), int(std::lround(g.u1)), int(std::lround(g.v1))};
      ASSERT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= f.width() && b.y1 <= f.height()) << cp;
      inked += double(b.x1 - b.x0 + 1) * double(b.y1 - b.y0 + 1);  // with the one-texel padding
      boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        ASSERT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << "glyph boxes " << i << " and " << j;
      }
    EXPECT_GT(inked, 0.8 * double(f.width()) * double(f.height())) << f.width() << "x" << f.height();
  }
}

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheWidth) {
  const std::string text = "Collect every gem and then roll into the goal before the time runs out";
  TextBox box;
  box.width = 200;
  const TextLayout l = layoutText(font(), text, box);
  ASSERT_GE(l.lines.size(), 3u);
  std::size_t letters = 0;
  for (char c : text) letters += c != ' ';
  EXPECT_EQ(l.glyphs.size(), letters) << "no letter lost or doubled by wrapping";
  for (const TextLine& line : l.lines) {
    EXPECT_LE(line.width, 200.0f);
    EXPECT_LE(right(l, line), 200.5f);
  }
  EXPECT_NEAR(l.height, float(l.lines.size()) * font().lineHeight(), 0.01f);
  // Each line but the last would overflow if it took the next word.
  const TextLayout one = layoutText(font(), text, TextBox{});
  EXPECT_EQ(one.lines.size(), 1u);
  EXPECT_GT(one.width, 200.0f);
}

TEST_F(TextLayoutTest, BreaksLinesAndSplitsWordsWiderThanTheBox) {
  TextBox box;
  box.width = 60;
  const TextLayout l = layoutText(font(), "A\nSupercalifragilistic", box);
  ASSERT_GE(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[0].glyphCount, 1u);
  for (const TextLine& line : l.lines) EXPECT_LE(line.width, 60.0f);
  const TextLayout empty = layoutText(font(), "first\n\nthird", TextBox{});
  EXPECT_EQ(empty.lines.size(), 3u) << "an empty line still takes a line";
}

struct AlignCase {
  TextAlign align;
  TextVAlign valign;
  friend void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << (c.align == TextAlign::Left     ? "left"
            : c.align == TextAlign::Center ? "center"
                                           : "right")
        << " "
        << (c.valign == TextVAlign::Top      ? "top"
            : c.valign == TextVAlign::Middle ? "middle"
                                             : "bottom");
  }
};

class TextAlignTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesEachLineInTheBox) {
  TextBox box{100, 50, 300, 200, GetParam().align, GetParam().valign};
  const TextLayout l = layoutText(font(), "Level Complete\nNew best time", box);
  ASSERT_EQ(l.lines.size(), 2u);
  for (const TextLine& line : l.lines) {
    const float lineLeft = box.x + (GetParam().align == TextAlign::Left     ? 0.0f
                                    : GetParam().align == TextAlign::Center ? (box.width - line.width) / 2
                                                                            : box.width - line.width);
    // Glyph boxes start a bearing away from the pen: within a few pixels of the line's start.
    EXPECT_NEAR(left(l, line), lineLeft, 3.0f);
  }
  const float top = l.lines[0].baseline - font().ascent();
  const float expectedTop = box.y + (GetParam().valign == TextVAlign::Top      ? 0.0f
                                     : GetParam().valign == TextVAlign::Middle ? (box.height - l.height) / 2
                                                                               : box.height - l.height);
  EXPECT_NEAR(top, expectedTop, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, TextVAlign::Top},
                                           AlignCase{TextAlign::Center, TextVAlign::Middle},
                                           AlignCase{TextAlign::Right, TextVAlign::Bottom}));

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
  EXPECT_EQ(decodeUtf8("aé★"), (std::vector<std::uint32_t>{'a', 0xE9, 0x2605}));
  EXPECT_EQ(decodeUtf8("a\xff"
                       "b"),
            (std::vector<std::uint32_t>{'a', 0xFFFD, 'b'}));
  EXPECT_EQ(decodeUtf8("\xe2\x98"), (std::vector<std::uint32_t>{0xFFFD, 0xFFFD})) << "cut-off sequence";
  const TextLayout l = layoutText(font(), "Médaille ★", TextBox{});
  EXPECT_EQ(l.glyphs.size(), 9u);
}

TEST_F(TextLayoutTest, GlyphOriginsSitOnWholePixels) {
  TextBox box{10.3f, 20.7f, 0, 0};
  const TextLayout l = layoutText(font(), "Crisp", box);
  for (const TextLine& line : l.lines) EXPECT_EQ(line.baseline, std::round(line.baseline));
}

}  // namespace
}  // namespace gr
