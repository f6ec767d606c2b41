// render_quality_test.cpp -- choosing the quality mode: names, software rasterisers,
// which source wins (config, GEMROLL_QUALITY, the GL renderer) and what Low turns down.
#include <gtest/gtest.h>

#include "platform/render/render_quality.h"

namespace gr {
namespace {

TEST(RenderQuality, ParsesModeNamesInAnyCase) {
  EXPECT_EQ(parseRenderQuality("auto"), RenderQuality::Auto);
  EXPECT_EQ(parseRenderQuality("HIGH"), RenderQuality::High);
  EXPECT_EQ(parseRenderQuality("Low"), RenderQuality::Low);
  // Only case is forgiven: a leading space is not trimmed, and an empty text is no mode, not Auto.
  for (const char* bad : {"", "medium", "lowest", " low"}) EXPECT_EQ(parseRenderQuality(bad), std::nullopt) << bad;
  // Each mode's printed name has to parse back to the same mode.
  for (RenderQuality q : {RenderQuality::Auto, RenderQuality::High, RenderQuality::Low})
    EXPECT_EQ(parseRenderQuality(renderQualityName(q)), q);
}

// The renderer string is all there is to go by. The Radeon row contains LLVM and the Intel one
// Mesa, just as llvmpipe's does, so neither word may count as a sign of software. An empty string
// counts as hardware.
TEST(RenderQuality, KnowsSoftwareRasterisersByTheirGlRenderer) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits) / OpenGL ES 3.2 Mesa 22.3.6", true},
      {"softpipe / OpenGL ES 3.1 Mesa 22.3.6", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2) / OpenGL ES 3.2 Mesa 22.3.6", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RenderQuality, ConfigWinsOverTheVariableWhichWinsOverDetection) {
  const char* soft = "llvmpipe (LLVM 15.0.6, 256 bits)";
  const char* gpu = "Mali-G78";
  const struct {
    // What the config asks for. Only Auto lets the next two columns matter: the variable if it
    // names a mode, else the GL renderer. A null variable is an unset one, and an empty one is
    // treated the same.
    RenderQuality asked;
    const char* env;
    const char* glRenderer;
    RenderQuality expected;
  } cases[] = {
      {RenderQuality::Auto, nullptr, soft, RenderQuality::Low},
      {RenderQuality::Auto, nullptr, gpu, RenderQuality::High},
      {RenderQuality::Auto, "", soft, RenderQuality::Low},
      {RenderQuality::Auto, "auto", gpu, RenderQuality::High},
      {RenderQuality::Auto, "high", soft, RenderQuality::High},
      {RenderQuality::Auto, "low", gpu, RenderQuality::Low},
      {RenderQuality::High, "low", soft, RenderQuality::High},  // tests pin their quality
      {RenderQuality::Low, "high", gpu, RenderQuality::Low},
      {RenderQuality::High, "nonsense", soft, RenderQuality::High},  // an explicit mode never reads it
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(resolveRenderQuality(c.asked, c.env, c.glRenderer, error), c.expected)
        << renderQualityName(c.asked) << " / " << (c.env ? c.env : "(unset)") << " / " << c.glRenderer;
    // Also holds for the "nonsense" row: the variable is judged only when it is consulted, so a
    // bad value cannot disturb a pinned mode.
    EXPECT_EQ(error, "");
  }
}

TEST(RenderQuality, AVariableNamingNoModeIsAnErrorThatQuotesIt) {
  std::string error;
  // The returned mode is ignored; a caller learns of the bad value through the error text alone.
  resolveRenderQuality(RenderQuality::Auto, "ultra", "llvmpipe", error);
  EXPECT_NE(error.find("GEMROLL_QUALITY"), std::string::npos) << error;
  EXPECT_NE(error.find("'ultra'"), std::string::npos) << error;
}

TEST(RenderQuality, RenderScaleMustBeANumberFromAQuarterToOne) {
  // Exact comparison is fine here, as 0.5, 1 and 0.25 are powers of two and have exact float
  // values. The last two also show that both limits are themselves allowed.
  EXPECT_EQ(parseRenderScale("0.5"), 0.5f);
  EXPECT_EQ(parseRenderScale("1"), 1.0f);
  EXPECT_EQ(parseRenderScale("0.25"), 0.25f);
  // "0.5x" starts with a good number, so the whole text has to be consumed. "nan" needs care
  // because every ordered comparison with it is false: a check that only refuses values below or
  // above the limits would let it through.
  for (const char* bad : {"", "0", "0.1", "1.5", "-0.5", "half", "0.5x", "nan"})
    EXPECT_EQ(parseRenderScale(bad), std::nullopt) << bad;
}

// The first argument is the variable's text, the second the core count used when the text is null
// or empty. The result never drops below 1 here, even for "0" or an unknown core count.
TEST(RenderQuality, RasteriserThreadsFollowLpNumThreads) {
  EXPECT_EQ(rasteriserThreads("4", 16), 4);
  EXPECT_EQ(rasteriserThreads("0", 16), 1) << "0: the calling thread alone";
  EXPECT_EQ(rasteriserThreads(nullptr, 16), 16);
  EXPECT_EQ(rasteriserThreads("", 6), 6);
  EXPECT_EQ(rasteriserThreads(nullptr, 0), 1) << "an unknown core count still draws";
}

TEST(RenderQuality, HighKeepsWhatTheConfigAskedFor) {
  // A scale of 0 means that none was asked for, which gives High the full size of 1. Samples and
  // shadow map size pass through unchanged.
  const QualitySettings s = qualitySettings(RenderQuality::High, 4, 2048, 0.0f, 2);
  EXPECT_EQ(s.quality, RenderQuality::High);
  EXPECT_EQ(s.msaaSamples, 4);
  EXPECT_EQ(s.shadowMapSize, 2048);
  EXPECT_EQ(s.shadowTaps, 8);
  EXPECT_EQ(s.renderScale, 1.0f);
  EXPECT_FALSE(s.cacheSky);
  EXPECT_FALSE(s.smoothEdges);
  EXPECT_FALSE(s.cheapShading);
}

TEST(RenderQuality, LowTurnsEachCostDownAndScalesWithTheThreads) {
  const QualitySettings s = qualitySettings(RenderQuality::Low, 4, 2048, 0.0f, 16);
  EXPECT_EQ(s.quality, RenderQuality::Low);
  EXPECT_EQ(s.msaaSamples, 1);
  // A cap, not a halving: 2048 comes down to 1024, while the 512 asked for further down stays 512.
  EXPECT_EQ(s.shadowMapSize, 1024);
  EXPECT_EQ(s.shadowTaps, 2);
  EXPECT_TRUE(s.cacheSky);
  EXPECT_TRUE(s.smoothEdges) << "in place of multisampling";
  EXPECT_TRUE(s.cheapShading);
  EXPECT_EQ(qualitySettings(RenderQuality::Low, 4, 512, 0.0f, 16).shadowMapSize, 512) << "never larger than asked";
  // Fewer threads, a smaller scene; always well short of full size and never tiny.
  float previous = 1.0f;
  // Runs from many threads to few, so each scale may at most equal the one before. Equal
  // neighbours pass, which is why the last check compares 2 with 16 threads strictly: one constant
  // scale would satisfy the loop.
  for (int threads : {32, 8, 4, 2, 1}) {
    const float scale = qualitySettings(RenderQuality::Low, 4, 2048, 0.0f, threads).renderScale;
    EXPECT_LE(scale, previous) << threads;
    EXPECT_GE(scale, 0.5f) << threads;
    EXPECT_LT(scale, 0.8f) << threads;
    previous = scale;
  }
  EXPECT_LT(lowRenderScale(2), lowRenderScale(16));
}

// A scale given here replaces the mode's own, even 0.9, which Low would not pick by itself. Values
// outside the limits are clamped, 0.05 to 0.25 and 3 to 1, whereas parseRenderScale refuses such
// numbers.
TEST(RenderQuality, AnExplicitScaleReplacesTheModesOwnWithinLimits) {
  EXPECT_EQ(qualitySettings(RenderQuality::Low, 4, 2048, 0.9f, 16).renderScale, 0.9f);
  EXPECT_EQ(qualitySettings(RenderQuality::High, 4, 2048, 0.5f, 16).renderScale, 0.5f);
  EXPECT_EQ(qualitySettings(RenderQuality::Low, 4, 2048, 0.05f, 16).renderScale, 0.25f);
  EXPECT_EQ(qualitySettings(RenderQuality::Low, 4, 2048, 3.0f, 16).renderScale, 1.0f);
}

}  // namespace
}  // namespace gr
