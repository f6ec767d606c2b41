// shaders_upscale.cpp -- full-screen passes of low quality: smoothing the edges of the
// single-sampled 3D image, and filtering the smaller image up to the frame's size.
#include "platform/render/shader_sources.h"

namespace gr::shaders {

// The triangle lies at depth 0.5 unless TRIANGLE_DEPTH says otherwise.
const char* const kUpscaleVertex = R"(
#ifndef TRIANGLE_DEPTH
#define TRIANGLE_DEPTH 0.5
#endif
out vec2 vUV;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUV = p * 0.5 + 0.5;
  gl_Position = vec4(p, TRIANGLE_DEPTH * 2.0 - 1.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uScene;
void main() { fragColor = vec4(texture(uScene, vUV).rgb, 1.0); }
)";

// Edge smoothing in place of multisampling: where the luminance of the four diagonal
// neighbours shows an edge, blend along it (the edge's direction is the gradient's
// normal), with a fallback to the shorter blend where the longer one overshoots the
// local range (a corner, not an edge).
// With MARK_EDGES the pass only marks the pixels it would blend, at its triangle's
// depth (behind the blend's, over a depth cleared to 0): it keeps the pixels whose neighbours' luminance spans 1/32 or
// more and discards the rest (where the blend would move a pixel by less than that). The blend then passes the depth
// test only where marked: unmarked blocks fail the early depth test and skip its four filtered reads at computed
// places, which are most of its cost on a CPU.
const char* const kEdgeSmoothFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy), last = textureSize(uScene, 0) - 1;
  vec3 centre = texelFetch(uScene, p, 0).rgb;
  float nw = luma(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float ne = luma(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float sw = luma(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float se = luma(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float m = luma(centre);
  float lo = min(m, min(min(nw, ne), min(sw, se)));
  float hi = max(m, max(max(nw, ne), max(sw, se)));
#if MARK_EDGES
  if (hi - lo < 1.0 / 32.0) discard;
  fragColor = vec4(centre, 1.0);  // masked off: only the depth is written
#else
  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 inner = 0.5 * (texture(uScene, vUV - dir / 6.0).rgb + texture(uScene, vUV + dir / 6.0).rgb);
  vec3 outer = inner * 0.5 + 0.25 * (texture(uScene, vUV - dir * 0.5).rgb + texture(uScene, vUV + dir * 0.5).rgb);
  float lb = luma(outer);
  fragColor = vec4(lb < lo || lb > hi ? inner : outer, 1.0);
#endif
}
)";

}  // namespace gr::shaders
