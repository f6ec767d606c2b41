// render_quality.cpp -- choosing the quality mode and what each mode turns down.
#include "platform/render/render_quality.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace gr {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::optional<RenderQuality> parseRenderQuality(std::string_view text) {
  const std::string t = lower(text);
  if (t == "auto") return RenderQuality::Auto;
  if (t == "high") return RenderQuality::High;
  if (t == "low") return RenderQuality::Low;
  return std::nullopt;
}

const char* renderQualityName(RenderQuality q) {
  switch (q) {
    case RenderQuality::High:
      return "high";
    case RenderQuality::Low:
      return "low";
    case RenderQuality::Auto:
      break;
  }
  return "auto";
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
  const std::string r = lower(glRenderer);
  for (const char* name : {"llvmpipe", "softpipe", "swiftshader"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

RenderQuality resolveRenderQuality(RenderQuality asked, const char* envValue, std::string_view glRenderer,
                                   std::string& error) {
  if (asked != RenderQuality::Auto) return asked;
  if (envValue && *envValue) {
    const auto q = parseRenderQuality(envValue);
    if (!q) {
      error = std::string("render: GEMROLL_QUALITY must be auto, high or low, not '") + envValue + "'";
      return RenderQuality::High;
    }
    if (*q != RenderQuality::Auto) return *q;
  }
  return isSoftwareRasteriser(glRenderer) ? RenderQuality::Low : RenderQuality::High;
}

std::optional<float> parseRenderScale(std::string_view text) {
  const std::string t(text);
  char* end = nullptr;
  const float v = std::strtof(t.c_str(), &end);
  if (t.empty() || end != t.c_str() + t.size() || !(v >= 0.25f && v <= 1.0f)) return std::nullopt;
  return v;
}

int rasteriserThreads(const char* lpNumThreads, unsigned hardwareThreads) {
  if (lpNumThreads && *lpNumThreads) return std::max(1, std::atoi(lpNumThreads));
  return std::max(1, int(hardwareThreads));
}

float lowRenderScale(int threads) {
  // Fewer threads need a smaller scene to stay smooth. Half size is the floor: the
  // full-size passes (2D layer, upscaling, presenting) cost the same at any scale, so
  // below it the scene loses more sharpness than the frame saves time. With many
  // threads the scene's pixels are still most of a frame's work: 0.7 shades an eighth
  // fewer of them than 0.75, and filtered up with its edges smoothed looks the same.
  if (threads >= 8) return 0.7f;
  if (threads >= 4) return 0.66f;
  return 0.5f;
}

QualitySettings qualitySettings(RenderQuality quality, int msaaSamples, int shadowMapSize, float renderScale,
                                int threads) {
  QualitySettings s;
  s.quality = quality == RenderQuality::Low ? RenderQuality::Low : RenderQuality::High;
  s.msaaSamples = std::max(1, msaaSamples);
  s.shadowMapSize = shadowMapSize;
  if (s.quality == RenderQuality::Low) {
    s.msaaSamples = 1;
    s.shadowMapSize = std::min(shadowMapSize, 1024);
    s.shadowTaps = 2;
    s.renderScale = lowRenderScale(threads);
    s.cacheSky = true;
    s.smoothEdges = true;
    s.cheapShading = true;
    s.coarseMeshes = true;
  }
  if (renderScale > 0.0f) s.renderScale = std::clamp(renderScale, 0.25f, 1.0f);
  return s;
}

}  // namespace gr
