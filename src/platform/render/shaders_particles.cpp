// shaders_particles.cpp -- camera-facing particle sprites, one instance per particle.
#include "platform/render/shader_sources.h"

namespace gr::shaders {

// Draws each particle instance as a flat quad around its centre and shapes it by formula, without
// a texture. The vertex stage turns the quad by iVelAngle.w or stretches it along its motion, then
// hands the corner on as vUV, from which the fragment stage works out coverage. Motion towards the
// camera is projected out first, so a particle flying straight at the viewer takes the turned
// branch, which also avoids dividing by a zero speed. With size 0.2, iSprite.y 0.1 and speed 4,
// corner (1, 1) lies 0.1 sideways and 0.1 + 0.2 = 0.3 along.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iVelAngle;
layout(location = 4) in vec4 iSprite;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamForward;
out vec2 vUV;
out vec4 vColor;
flat out int vSprite;
void main() {
  float size = iPosSize.w;
  vec3 offset;
  vec3 vel = iVelAngle.xyz - dot(iVelAngle.xyz, uCamForward) * uCamForward;
  float speed = length(vel);
  if (iSprite.y > 0.0 && speed > 1e-3) {  // a spark stretched along its motion
    vec3 along = vel / speed;
    vec3 side = normalize(cross(uCamForward, along));
    offset = side * aCorner.x * size * 0.5 + along * aCorner.y * (size * 0.5 + iSprite.y * speed * 0.5);
  } else {
    float c = cos(iVelAngle.w), s = sin(iVelAngle.w);
    vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    offset = (uCamRight * r.x + uCamUp * r.y) * size * 0.5;
  }
  vUV = aCorner;
  vColor = iColor;
  vSprite = int(iSprite.x + 0.5);
  gl_Position = uViewProj * vec4(iPosSize.xyz + offset, 1.0);
}
)";

// Sprite numbers outside 1 to 5 draw the soft dot, which reaches zero at r = 1 and so leaves the
// quad's corners empty. The colour goes out already multiplied by a, so a blend that multiplies by
// source alpha again would darken soft edges.
const char* const kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
flat in int vSprite;
out vec4 fragColor;
void main() {
  vec2 p = vUV;
  float r = length(p);
  float a;
  float shade = 1.0;
  if (vSprite == 1) {  // spark
    a = exp(-p.x * p.x * 5.0) * (1.0 - smoothstep(0.6, 1.0, abs(p.y)));
  } else if (vSprite == 2) {  // star
    float rays = max(exp(-abs(p.x) * 14.0) * (1.0 - abs(p.y)), exp(-abs(p.y) * 14.0) * (1.0 - abs(p.x)));
    a = max(rays, exp(-r * r * 14.0)) * (1.0 - smoothstep(0.9, 1.0, r));
  } else if (vSprite == 3) {  // shard
    float d = abs(p.x) * 1.7 + abs(p.y + 0.2 * p.x);
    a = 1.0 - smoothstep(0.85, 0.95, d);
    shade = 0.65 + 0.35 * (p.y * 0.5 + 0.5);
  } else if (vSprite == 4) {  // ring
    a = exp(-pow((r - 0.72) * 9.0, 2.0));
  } else if (vSprite == 5) {  // square
    a = 1.0 - smoothstep(0.75, 0.95, max(abs(p.x), abs(p.y)));
  } else {  // soft
    a = exp(-r * r * 3.5) * (1.0 - smoothstep(0.85, 1.0, r));
  }
  a *= vColor.a;
  if (a < 0.003) discard;
  fragColor = vec4(toDisplay(vColor.rgb * shade) * a, a);
}
)";

}  // namespace gr::shaders
