// shaders_canvas.cpp -- the 2D layer: anti-aliased rounded rectangles, rings,
// gradients, soft shadows, images and text glyphs in one vertex format. MODE picks
// the kind, one program each (as CanvasFill: 0 flat shapes, 1 images, 2 glyphs,
// 3 gradients, 4 soft shadows): a software rasteriser would otherwise run every
// kind's code, texture reads and colour encoding included, for every pixel of every
// panel.
#include "platform/render/shader_sources.h"

namespace gr::shaders {

// The display encoding of a linear colour, in both stages. Above the linear toe the
// curve is a sum of c and its 2nd, 4th and 8th roots (within 0.02/255 of the exact
// power): a square root is one instruction to a CPU, a power a logarithm and an
// exponential per channel, and gradients encode every pixel.
#define GR_CANVAS_TO_SRGB                                                                   \
  "vec3 toSrgb(vec3 c) {\n"                                                                 \
  "  c = clamp(c, 0.0, 1.0);\n"                                                             \
  "  vec3 r2 = sqrt(c), r4 = sqrt(r2), r8 = sqrt(r4);\n"                                    \
  "  vec3 curve = -0.01756246 * c + 0.64236383 * r2 + 0.71211254 * r4 - 0.33687081 * r8;\n" \
  "  return mix(c * 12.92, curve, step(0.0031308, c));\n"                                   \
  "}\n"

const char* const kCanvasVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;   // xy position inside the shape from its centre, zw half size
layout(location = 4) in vec4 aParams;  // x corner radius, y outline width (0: filled) or layer step, z mode, w layers
uniform vec2 uScreen;
#if MODE == 2
uniform sampler2D uTexture;  // the glyph atlas: its coordinates come in texels
#endif
out vec2 vUV;
out vec4 vColor;
out vec4 vShape;
out vec4 vParams;
)" GR_CANVAS_TO_SRGB R"(
void main() {
#if MODE == 2
  vUV = aUV / vec2(textureSize(uTexture, 0));
#else
  vUV = aUV;
#endif
  // One colour per quad is encoded here, once per corner. Gradients blend in linear
  // light and are encoded per pixel.
  vColor = MODE == 3 ? aColor : vec4(toSrgb(aColor.rgb), aColor.a);
  vShape = aShape;
  vParams = aParams;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kCanvasFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec4 vShape;
in vec4 vParams;
out vec4 fragColor;
uniform sampler2D uTexture;
)" GR_CANVAS_TO_SRGB R"(
// Signed distance in pixels to the rounded rect's edge (negative inside).
float shapeDistance() {
  vec2 q = abs(vShape.xy) - vShape.zw + vParams.x;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.x;
}
void main() {
#if MODE == 0 || MODE == 3
#if MODE == 0
  vec4 c = vColor;
#else
  vec4 c = vec4(toSrgb(vColor.rgb), vColor.a);
#endif
  float d = shapeDistance();
  float a = clamp(0.5 - d, 0.0, 1.0);
  if (vParams.y > 0.0) a *= clamp(0.5 + d + vParams.y, 0.0, 1.0);
  c.a *= a;
#elif MODE == 1
  vec4 c = vColor * texture(uTexture, vUV);
#elif MODE == 2
  vec4 c = vec4(vColor.rgb, vColor.a * texture(uTexture, vUV).r);
#else
  // Layered shapes (soft shadows): vParams.w copies of the shape, the i-th grown by
  // vUV.x + i * vParams.y pixels, each of alpha vColor.a, composited in one go.
  float d = shapeDistance();
  float through = 1.0;
  for (int i = 0; i < MAX_LAYERS; ++i) {
    float cover = clamp(0.5 - d + vUV.x + float(i) * vParams.y, 0.0, 1.0) * step(float(i) + 0.5, vParams.w);
    through *= 1.0 - vColor.a * cover;
  }
  vec4 c = vec4(vColor.rgb, 1.0 - through);
#endif
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace gr::shaders
