// render_quality.h -- how much the renderer spends per pixel: full quality on real
// GPUs, a cheaper mode on software rasterisers (llvmpipe, softpipe, SwiftShader).
//
// The mode is asked for in the RenderConfig or with GEMROLL_QUALITY=auto|high|low
// (an explicit config wins over the variable, the variable over auto-detection).
// Auto picks Low when GL_RENDERER names a software rasteriser, else High.
// High: multisampling, the full shadow filter, the sky drawn every frame.
// Low: the 3D scene drawn single-sampled into a smaller target, its edges smoothed
// and upscaled before the 2D layer (which keeps the full resolution), fewer shadow
// taps, a smaller shadow map, a cached sky and cheaper lit surfaces. Its scale follows the rasteriser's
// thread count; GEMROLL_RENDER_SCALE (0.25..1) sets it by hand.
// Invariant: resolveRenderQuality never answers Auto.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gr {

enum class RenderQuality { Auto, High, Low };

// "auto", "high" or "low"; nothing for anything else.
std::optional<RenderQuality> parseRenderQuality(std::string_view text);
const char* renderQualityName(RenderQuality q);

// True for CPU rasterisers (Mesa's llvmpipe and softpipe, SwiftShader under a
// browser's WebGL), given GL_RENDERER.
bool isSoftwareRasteriser(std::string_view glRenderer);

// The mode to use: `asked` unless Auto, else the variable's (`envValue`, may be
// null), else by the renderer. A variable that names no mode sets `error`.
RenderQuality resolveRenderQuality(RenderQuality asked, const char* envValue, std::string_view glRenderer,
                                   std::string& error);

// GEMROLL_RENDER_SCALE's value: a number from 0.25 to 1; nothing for anything else.
std::optional<float> parseRenderScale(std::string_view text);

// How many threads a CPU rasteriser draws with: LP_NUM_THREADS when set (0 is the
// calling thread alone), else the machine's hardware threads.
int rasteriserThreads(const char* lpNumThreads, unsigned hardwareThreads);

// Low's render scale for a CPU rasteriser with this many threads: measured to keep a
// level at 1280x720 above 30 frames a second.
float lowRenderScale(int threads);

// What one mode draws with. `msaaSamples` and `shadowMapSize` are what the
// configuration asked for; Low lowers them.
struct QualitySettings {
  RenderQuality quality = RenderQuality::High;
  int msaaSamples = 4;
  int shadowMapSize = 2048;
  int shadowTaps = 8;        // hardware-filtered 2x2 comparisons per shaded pixel (2, 4 or 8)
  float renderScale = 1.0f;  // the 3D pass's size per axis, as a share of the drawable
  bool cacheSky = false;     // keep the sky in a texture while the camera does not turn
  bool smoothEdges = false;  // a post pass smooths edges in place of multisampling
  // Lit surfaces drop their finest detail for about half the work per pixel: fewer noise
  // octaves and stone cells, a plain sky in reflections, two gem glows and one contact
  // shadow (the nearest in view).
  bool cheapShading = false;
  // The round built-in shapes drawn with about half their triangles (meshes::coarseByName).
  bool coarseMeshes = false;
};

// `renderScale` > 0 replaces the mode's own scale (clamped to 0.25..1).
QualitySettings qualitySettings(RenderQuality quality, int msaaSamples, int shadowMapSize, float renderScale,
                                int threads);

}  // namespace gr
