// shaders_sky.cpp -- the sky dome: gradient, sun, clouds, nebula and stars, drawn as
// one full-screen triangle at the far plane behind everything else.
#include "platform/render/shader_sources.h"

namespace gr::shaders {

// Fills the screen with sky computed from each pixel's view direction alone. The corners come from
// gl_VertexID, so no vertex attributes are read, and z = w puts the triangle at depth 1, where a
// strict less-than test against a buffer cleared to 1 would reject it. The fragment stage turns
// vNdc into a direction through uInvViewRotProj, which must therefore carry no camera translation.
// skyFull then works back to front: gradient and glow, nebula, stars, the disc over them, and
// clouds last.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle covering the screen: (-1,-1), (3,-1), (-1,3).
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Layer order matters: the disc hides stars behind it, and clouds cover the disc by at most 60
// percent, so it still shines through. With uClouds.x at 0.5, noise below 0.5 stays clear and
// noise above 0.775 is full cloud. At 0 both smoothstep edges would meet at 1, where the result is
// undefined, hence the test around the block.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewRotProj;

float starLayer(vec3 d, float cells, float density) {
  vec3 p = d * cells;
  vec3 cell = floor(p);
  vec3 h = hash33(cell);
  if (h.x > density) return 0.0;
  vec3 star = cell + 0.2 + h * 0.6;
  float dist = length(p - star);
  float twinkle = 0.7 + 0.3 * sin(uTime * (1.0 + h.y * 3.0) + h.z * 30.0);
  return exp(-dist * dist * 28.0) * (0.4 + 0.6 * h.z) * twinkle;
}

vec3 skyFull(vec3 d) {
  float y = clamp(d.y, -1.0, 1.0);
  float up = pow(max(y, 0.0), 1.0 / uSkySharp);
  float down = pow(max(-y, 0.0), 1.0 / uSkySharp);
  vec3 c = mix(uSkyHorizon, uSkyZenith, up);
  c = mix(c, uSkyGround, down);
  float cs = dot(d, uSunDir);
  c += uSunColor * uSunGlow * pow(max(cs, 0.0), uSunGlowSize);
  // Each layer is compiled in only when the sky has it (software rasterisers run
  // the code of a branch even when no pixel takes it).
#if SKY_NEBULA
  if (uNebula > 0.0) {
    float n1 = fbm3(d * 2.2 + vec3(3.1, 0.0, 1.7));
    float n2 = fbm3(d * 4.5 + vec3(n1 * 2.0));
    float band = exp(-pow(dot(d, normalize(vec3(0.3, 0.8, -0.5))) * 2.2, 2.0));
    c += mix(uNebulaA, uNebulaB, smoothstep(0.3, 0.7, n2)) * pow(smoothstep(0.35, 0.85, n1 * 0.6 + n2 * 0.6), 1.5) * uNebula * (0.4 + band);
  }
#endif
#if SKY_STARS
  if (uStars.x > 0.0) {
    float s = starLayer(d, 180.0, uStars.x * 0.35) + starLayer(d, 70.0, uStars.x * 0.12) * 1.6;
    vec3 tint = mix(vec3(0.8, 0.85, 1.0), vec3(1.0, 0.9, 0.75), hash13(floor(d * 180.0)));
    c += tint * s * uStars.y * (1.0 - uClouds.x * 0.8);
  }
#endif
  // The sun or moon disc, with a soft limb.
  float disc = smoothstep(uSunCos - 0.00025, uSunCos + 0.00025, cs);
  c = mix(c, uSunColor * 6.0, disc);
#if SKY_CLOUDS
  if (uClouds.x > 0.0) {
    vec3 p = d * uClouds.y + vec3(uTime * uClouds.z, 0.0, uTime * uClouds.z * 0.6);
    float n = fbm3(p) * 0.75 + fbm3(p * 3.1) * 0.25;
    float cover = smoothstep(1.0 - uClouds.x, 1.0 - uClouds.x * 0.45, n);
    float lit = clamp(0.5 + 0.5 * dot(d, uSunDir) + (n - 0.5), 0.0, 1.0);
    vec3 cloud = mix(uCloudShade, uCloudColor, lit) + uSunColor * uSunGlow * 0.6 * pow(max(cs, 0.0), 6.0);
    c = mix(c, cloud, cover * (1.0 - disc * 0.4));
  }
#endif
  return c;
}

void main() {
  vec4 p = uInvViewRotProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(p.xyz / p.w);
  fragColor = vec4(toDisplay(skyFull(d)) + dither(), 1.0);
}
)";

}  // namespace gr::shaders
