// shaders_upscale.cpp -- full-screen passes of low quality: smoothing the edges of the
// single-sampled 3D image, and filtering the smaller image up to the frame's size.
#include "platform/render/shader_sources.h"

namespace gr::shaders {

// One triangle over the whole target, at depth 0.5.
const char* const kUpscaleVertex = R"(
out vec2 vUV;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUV = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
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
// With MARK_EDGES the pass copies the image and marks the pixels it would blend: depth
// 1 where the neighbours' luminance spans 1/32 or more, 0 elsewhere (where the blend
// would move a pixel by less than that). The blend then passes the depth test only
// where marked: unmarked blocks fail it early and skip its four filtered reads at
// computed places, which are most of its cost on a CPU. (A copy by blit and a mark
// by discard cost less CPU in all, but the blit is a copy on the drawing thread alone.)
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
  fragColor = vec4(centre, 1.0);
  gl_FragDepth = hi - lo < 1.0 / 32.0 ? 0.0 : 1.0;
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
