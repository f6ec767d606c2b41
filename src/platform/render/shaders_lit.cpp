// shaders_lit.cpp -- lit, shadowed, patterned surfaces, and the shadow depth pass.
#include "platform/render/shader_sources.h"

namespace gr::shaders {

// aModel is a mat4 and so fills locations 3 to 6. The normal is divided by the squared scale
// because the model matrix multiplies by the scale once more: with scale (2, 1, 1), normal (1, 1,
// 0) becomes (0.25, 1, 0), then (0.5, 1, 0) before normalizing. The 1e-8 floor avoids dividing by
// zero on a flattened axis. Only the shadow position is pushed out along the normal, which keeps a
// surface from shadowing itself; gl_Position stays on the true surface. FLAT_VERTEX calls
// toDisplay, so kCommonFunctions must come first, and it must be paired with FLAT in the fragment
// stage, which reads vFlatColor.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vLocalPos;
out vec3 vLocalNormal;
out vec3 vScale;
out vec2 vUV;
out vec4 vShadowPos;
#ifdef FLAT_VERTEX
// One colour all over: it is made ready for display once per vertex, not per pixel.
uniform vec3 uBase;
uniform vec3 uEmissive;
uniform float uEmissiveOnPattern;
flat out vec3 vFlatColor;
#endif
void main() {
#ifdef FLAT_VERTEX
  vFlatColor = toDisplay(uBase + uEmissive * (1.0 - uEmissiveOnPattern));
#endif
  vec4 world = aModel * vec4(aPos, 1.0);
  // The model is rotation x scale: dividing by the squared axis lengths gives the
  // inverse-transpose without a matrix inverse per vertex.
  vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz), dot(aModel[2].xyz, aModel[2].xyz));
  vec3 n = normalize(mat3(aModel) * (aNormal / max(s2, vec3(1e-8))));
  vWorldPos = world.xyz;
  vNormal = n;
  vLocalPos = aPos;
  vLocalNormal = aNormal;
  vScale = sqrt(s2);
  vUV = aUV;
  vShadowPos = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

// Needs kCommonFunctions and uTime ahead of it, and a fragment stage, as fwidth sizes the soft
// edges. A PATTERN outside 1 to 19 leaves (0, 0, 0, 1): plain base colour, full highlight. Box
// patterns sample slightly inside the face, so one lying exactly on a cell border does not flicker
// between two cells. A glyph is 3x5 bits, bit 14 at top left, plus a blank column: two letters
// span 7 columns, and a count of 0 draws nothing. Cheap voronoi3 picks its cells per axis: at f =
// 0.3, below 0.425, it visits -1 and 0; at 0.6, 0 and 1.
const char* const kLitPatterns = R"(
uniform float uPatternScale;
uniform vec4 uPatternParams;
uniform ivec4 uGlyphs;
uniform int uGlyphCount;
uniform float uRound;   // 1 on spheres and capsules: patterns follow the direction from the centre

vec2 facePlane(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.x > a.y && a.x > a.z) return p.zy;
  if (a.y > a.z) return p.xz;
  return p.xy;
}
int glyphAt(int i) {
  if (i == 0) return uGlyphs.x;
  if (i == 1) return uGlyphs.y;
  if (i == 2) return uGlyphs.z;
  return uGlyphs.w;
}
// Block letters of uGlyphs centred on p (x right, y down), `cell` per letter pixel.
float blockText(vec2 p, float cell) {
  float cols = float(uGlyphCount * 4 - 1);
  vec2 g = (p + vec2(cols, 5.0) * cell * 0.5) / cell;
  if (g.x < 0.0 || g.y < 0.0 || g.x >= cols || g.y >= 5.0) return 0.0;
  int col = int(g.x), row = int(g.y);
  int letter = col / 4, cx = col - letter * 4;
  if (cx == 3) return 0.0;
  int bit = 14 - (row * 3 + cx);
  return float((glyphAt(letter) >> bit) & 1);
}
float band(float x, float halfWidth) {
  float aa = max(fwidth(x), 1e-4);
  return 1.0 - smoothstep(halfWidth - aa, halfWidth + aa, abs(x));
}
float noise2(vec2 p) {  // value noise on a plane: half the hashes of noise3
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = hash12(i), b = hash12(i + vec2(1.0, 0.0)), c = hash12(i + vec2(0.0, 1.0)), d = hash12(i + vec2(1.0));
  return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
// A cell's point lies within the first VORONOI_JITTER of it on each axis. Cheap shading
// looks at the 2x2x2 cells whose points' mean places are nearest, not all 27 neighbours:
// the same stones, with a rare seam off where a nearer point lies outside them.
const float VORONOI_JITTER = 0.85;
#if CHEAP_SHADING
const int VORONOI_SPAN = 2;  // cells per axis
#else
const int VORONOI_SPAN = 3;
#endif
vec3 voronoi3(vec3 p) {  // distance to the nearest and second nearest cell point, and the nearest cell's id
  vec3 i = floor(p), f = fract(p);
#if CHEAP_SHADING
  vec3 from = step(VORONOI_JITTER * 0.5, f) - 1.0;  // -1 or 0 on each axis
#else
  vec3 from = vec3(-1.0);
#endif
  float d1 = 8.0, d2 = 8.0;
  vec3 nearest = vec3(0.0);  // hashed once at the end: both sides of the if below always run
  for (int z = 0; z < VORONOI_SPAN; ++z)
    for (int y = 0; y < VORONOI_SPAN; ++y)
      for (int x = 0; x < VORONOI_SPAN; ++x) {
        vec3 o = from + vec3(float(x), float(y), float(z));
        vec3 h = hash33(i + o);
        vec3 r = o + h * VORONOI_JITTER - f;
        float d = dot(r, r);
        if (d < d1) { d2 = d1; d1 = d; nearest = o; }
        else if (d < d2) { d2 = d; }
      }
  return vec3(sqrt(d1), sqrt(d2), hash13(i + nearest + 7.7));
}

const float PHI = 1.6180339;
vec3 soccerCentre(int i) {  // 0..11 pentagons (icosahedron vertices), 12..31 hexagons
  if (i < 12) {
    float s1 = (i & 1) == 0 ? 1.0 : -1.0;
    float s2 = (i & 2) == 0 ? PHI : -PHI;
    int k = i / 4;
    vec3 v = k == 0 ? vec3(0.0, s1, s2) : k == 1 ? vec3(s1, s2, 0.0) : vec3(s2, 0.0, s1);
    return normalize(v);
  }
  int j = i - 12;
  if (j < 8) return normalize(vec3((j & 1) == 0 ? 1.0 : -1.0, (j & 2) == 0 ? 1.0 : -1.0, (j & 4) == 0 ? 1.0 : -1.0));
  j -= 8;
  float a = (j & 1) == 0 ? 1.0 / PHI : -1.0 / PHI;
  float b = (j & 2) == 0 ? PHI : -PHI;
  int k = j / 4;
  vec3 v = k == 0 ? vec3(0.0, a, b) : k == 1 ? vec3(a, b, 0.0) : vec3(b, 0.0, a);
  return normalize(v);
}

// x: secondary colour amount, y: accent amount, z: emissive mask, w: highlight strength.
vec4 pattern(vec3 lp, vec3 ln, vec3 sp, vec2 uv) {
  float k = uPatternScale;
  vec4 P = uPatternParams;
  vec3 dir = normalize(lp + vec3(1e-6));
  vec3 q = uRound > 0.5 ? dir : sp - ln * 0.001;
  vec4 m = vec4(0.0, 0.0, 0.0, 1.0);
#if PATTERN == 1
  {  // stripes
    int axis = int(P.y + 0.5);
    float t = axis == 3 ? (atan(dir.z, dir.x) / 6.2831853 + 0.5) * k : (axis == 0 ? q.x : axis == 1 ? q.y : q.z) * k;
    if (P.z > 0.5) {
      float idx = mod(floor(t), 3.0);
      float f = fract(t), aa = fwidth(t);
      float edge = smoothstep(0.0, aa, f) * smoothstep(0.0, aa, 1.0 - f);
      m.x = idx == 1.0 ? edge : 0.0;
      m.y = idx == 2.0 ? edge : 0.0;
    } else {
      m.x = band(fract(t) - 0.5, P.x * 0.5);
    }
  }
#elif PATTERN == 2
  {  // checker
    vec3 c = floor(q * k);
    m.x = mod(c.x + c.y + c.z, 2.0);
  }
#elif PATTERN == 3
  {  // noise
    float n = fbm3(q * k + P.w);
    m.x = smoothstep(P.x - 0.12, P.x + 0.12, n);
    // Flecks: one noise, not a second fbm. A software rasteriser runs both sides of an
    // if, so every noise surface pays for them, flecked or not.
    m.y = smoothstep(0.72, 0.9, noise3(q * k * 3.1 + 5.0)) * P.y;
  }
#elif PATTERN == 4
  {  // dots
    vec2 g = uRound > 0.5 ? vec2(uv.x * 2.0, uv.y) * k : facePlane(sp, ln) * k;
    vec2 c = fract(g) - 0.5;
    float d = length(c), aa = max(fwidth(d), 1e-4);
    m.x = 1.0 - smoothstep(P.x * 0.5 - aa, P.x * 0.5 + aa, d);
  }
#elif PATTERN == 5
  {  // glyphs: falling code
    vec2 g = uRound > 0.5 ? vec2(uv.x * 2.0, uv.y) * k : facePlane(sp, ln) * k;
    float col = floor(g.x), row = floor(g.y);
    float speed = 0.4 + hash12(vec2(col, 3.1));
    float t = fract(-g.y / max(k, 1.0) * 0.7 - uTime * P.z * speed * 0.15 + hash12(vec2(col, 9.7)));
    vec2 f = fract(g);
    vec2 cell = vec2(f.x * 4.0 - 0.5, (1.0 - f.y) * 6.0 - 0.5);
    float on = 0.0;
    if (cell.x >= 0.0 && cell.x < 3.0 && cell.y >= 0.0 && cell.y < 5.0) {
      int bits = int(hash13(vec3(col, row, floor(uTime * 3.0 * speed + hash12(vec2(row, col)) * 8.0))) * 32767.0);
      int bit = 14 - (int(cell.y) * 3 + int(cell.x));
      on = float((bits >> bit) & 1);
    }
    float bright = pow(t, 2.5);
    m.x = on * bright;
    m.y = on * smoothstep(0.93, 0.99, t);
    m.z = max(m.x, m.y);
  }
#elif PATTERN == 6
  {  // label: a band with block letters on each face
    float halfWidth = P.x * 0.5;
    vec2 p = uv - 0.5;
    m.x = band(p.y, halfWidth);
    float cols = float(uGlyphCount * 4 - 1);
    float cell = min(0.8 / max(cols, 1.0), halfWidth * 2.0 * 0.75 / 5.0);
    m.y = blockText(p, cell) * m.x;
  }
#elif PATTERN == 7
  {  // soccer: truncated icosahedron panels
    float best = -2.0, second = -2.0;
    bool pent = false;
    for (int i = 0; i < 32; ++i) {
      float s = dot(dir, soccerCentre(i)) - (i < 12 ? 0.02 : 0.0);
      if (s > best) { second = best; best = s; pent = i < 12; }
      else if (s > second) { second = s; }
    }
    m.x = pent ? 1.0 : 0.0;
    float gap = best - second, aa = max(fwidth(gap), 1e-4);
    m.y = 1.0 - smoothstep(0.004, 0.004 + aa * 1.5, gap);
  }
#elif PATTERN == 8
  {  // eight ball
    float r = P.x > 0.0 ? P.x : 0.42;
    float ang = acos(clamp(dir.z, -1.0, 1.0)), aa = max(fwidth(ang), 1e-4);
    m.x = 1.0 - smoothstep(r - aa, r + aa, ang);
    vec2 p = vec2(-dir.x, -dir.y) / sin(r);
    m.y = blockText(p, 0.2) * m.x;
  }
#elif PATTERN == 9
  {  // eye
    float iris = P.x > 0.0 ? P.x : 0.45, pupil = iris * 0.45;
    float ang = acos(clamp(dir.z, -1.0, 1.0)), aa = max(fwidth(ang), 1e-4);
    float a = atan(dir.y, dir.x);
    float streak = 0.75 + 0.25 * noise3(vec3(a * 6.0, ang * 20.0, 1.0));
    float inIris = 1.0 - smoothstep(iris - aa, iris + aa, ang);
    m.x = inIris * streak;
    m.y = max(1.0 - smoothstep(pupil - aa, pupil + aa, ang), inIris * smoothstep(iris * 0.8, iris, ang) * 0.6);
    float vein = 1.0 - abs(noise3(dir * 9.0) * 2.0 - 1.0);
    m.x = max(m.x, (1.0 - inIris) * smoothstep(0.93, 0.99, vein) * smoothstep(0.9, 2.2, ang) * 0.6);
  }
#elif PATTERN == 10
  {  // wood
    vec3 w = (uRound > 0.5 ? dir * 0.5 : sp) * k;
    int axis = int(P.y + 0.5);
    vec2 across = axis == 0 ? w.yz : axis == 1 ? w.xz : w.xy;
    float along = axis == 0 ? w.x : axis == 1 ? w.y : w.z;
    float r = length(across + vec2(3.7, 1.3)) * 5.0 + fbm3(vec3(across * 2.0, along * 0.4)) * 2.0;
    float rings = fract(r);
    m.x = pow(rings, 3.0) * 0.85 + noise3(vec3(across * 40.0, along * 2.0)) * 0.25;
    m.w = 0.6;
  }
#elif PATTERN == 11
  {  // stone
    vec3 v = voronoi3(q * k);
    float seam = 1.0 - smoothstep(0.03, 0.09, v.y - v.x);
    m.x = clamp(v.z * 0.7 + fbm3(q * k * 4.0) * 0.5 - 0.15, 0.0, 1.0);
    m.y = seam * 0.85;
    m.w = 0.5 + 0.5 * (1.0 - seam);
  }
#elif PATTERN == 12
  {  // hexagons
    vec2 g = uRound > 0.5 ? vec2(uv.x * 1.7320508, uv.y) * k : facePlane(sp, ln) * k;
    vec2 r = vec2(1.0, 1.7320508), h = r * 0.5;
    vec2 a = mod(g, r) - h, b = mod(g - h, r) - h;
    vec2 gv = dot(a, a) < dot(b, b) ? a : b;
    vec2 ag = abs(gv);
    float d = 0.5 - max(dot(ag, normalize(r)), ag.x);
    float aa = max(fwidth(d), 1e-4);
    m.x = 1.0 - smoothstep(P.x * 0.5 - aa, P.x * 0.5 + aa, d);
    m.z = m.x;
  }
#elif PATTERN == 13
  {  // die pips
    vec3 a = abs(ln);
    int face = a.x > a.y && a.x > a.z ? (ln.x > 0.0 ? 2 : 5) : a.y > a.z ? (ln.y > 0.0 ? 1 : 6) : (ln.z > 0.0 ? 3 : 4);
    vec2 p = uv - 0.5;
    float pip = 0.0, r = P.x > 0.0 ? P.x : 0.09;
    for (int i = 0; i < 9; ++i) {
      int cx = i - (i / 3) * 3, cy = i / 3;
      bool corner1 = i == 0 || i == 8, corner2 = i == 2 || i == 6, centre = i == 4, mid = i == 3 || i == 5;
      bool on = (face == 1 && centre) || (face == 2 && corner1) || (face == 3 && (corner1 || centre)) ||
                (face == 4 && (corner1 || corner2)) || (face == 5 && (corner1 || corner2 || centre)) ||
                (face == 6 && (corner1 || corner2 || mid));
      if (!on) continue;
      vec2 c = vec2(float(cx) - 1.0, float(cy) - 1.0) * 0.27;
      float d = length(p - c), aa = max(fwidth(d), 1e-4);
      pip = max(pip, 1.0 - smoothstep(r - aa, r + aa, d));
    }
    m.y = pip;
    float edge = max(abs(p.x), abs(p.y));
    m.x = smoothstep(0.42, 0.5, edge) * 0.5;
  }
#elif PATTERN == 14
  {  // fire
    float n = fbm3(lp * k * 2.0 + vec3(0.0, -uTime * P.z * 2.0, uTime * P.z * 0.3));
    n = n * 0.8 + 0.25 * (dir.y * 0.5 + 0.5);
    m.x = smoothstep(0.38, 0.58, n);
    m.y = smoothstep(0.58, 0.78, n);
    m.z = 0.3 + 0.7 * max(m.x, m.y);
  }
#elif PATTERN == 15
  {  // swirl
    float arms = P.x > 0.0 ? P.x : 3.0;
    float s = sin(atan(dir.z, dir.x) * arms + dir.y * k * 6.0 + uTime * P.z);
    float aa = max(fwidth(s), 1e-4);
    m.x = smoothstep(-aa, aa, s);
    m.z = m.x;
  }
#elif PATTERN == 16
  {  // two tones
    int axis = int(P.y + 0.5);
    vec3 c = uRound > 0.5 ? dir : lp * 2.0;
    float x = (axis == 0 ? c.x : axis == 1 ? c.y : c.z) - P.x;
    float aa = max(fwidth(x), 1e-4);
    m.x = smoothstep(-aa, aa, x);
  }
#elif PATTERN == 17
  {  // bricks
    vec2 g = facePlane(sp, ln) * k * vec2(1.0, 2.0);
    float row = floor(g.y);
    g.x += mod(row, 2.0) * 0.5;
    vec2 f = fract(g);
    float edge = min(min(f.x, 1.0 - f.x) * 0.5, min(f.y, 1.0 - f.y));
    float aa = max(fwidth(edge), 1e-4);
    m.y = 1.0 - smoothstep(0.04 - aa, 0.04 + aa, edge);
    m.x = hash12(floor(g) + 0.5) * 0.7;
  }
#elif PATTERN == 18
  {  // sparkle
    vec3 g = q * k * 8.0;
    vec3 cellId = floor(g);
    float h = hash13(cellId);
    float tw = 0.5 + 0.5 * sin(uTime * (P.z > 0.0 ? P.z : 1.0) * 6.0 + h * 40.0);
    vec3 f = fract(g) - 0.5;
    float s = exp(-dot(f, f) * 60.0) * step(0.8, h) * tw;
    m.y = s;
    m.z = s;
  }
#elif PATTERN == 19
  {  // tiles: x joint width (a share of a tile's width), y shift of every other row
     // (0.5 lays them in bond), z a tile's length per width (planks: 4), w tint spread
    float len = P.z > 0.0 ? P.z : 1.0;
    vec2 g = facePlane(sp, ln) * k;
    g.x /= len;
    g.x += mod(floor(g.y), 2.0) * P.y;
    vec2 id = floor(g), f = fract(g);
    vec2 e2 = min(f, 1.0 - f) * vec2(len, 1.0);  // to the joints, in tile widths
    float e = min(e2.x, e2.y), aa = max(fwidth(e), 1e-4);
    float joint = 1.0 - smoothstep(P.x * 0.5 - aa, P.x * 0.5 + aa, e);
    float tint = hash12(id + 0.5);
    float grain = noise2(g * 6.0 + tint * 17.0);  // stretched along planks by the division above
    m.x = clamp(tint * (P.w > 0.0 ? P.w : 0.6) + (grain - 0.5) * 0.4, 0.0, 1.0);
    m.y = joint;
    m.w = 1.0 - joint * 0.8;
  }
#endif
  return m;
}
)";

// Follows kLitPatterns, whose pattern() and uRound it uses. GLSL ES rejects undefined names in
// #if, so switches tested that way need a value, even 0. OCCLUDER_SLOTS and GLOW_SLOTS go together
// and may not exceed the arrays' 4 entries. shadowLight treats points outside the map as lit; with
// strength 0.6, half the taps passing gives 0.7 and none gives 0.4. Occlusion dims the ambient
// light fully but direct light by three quarters. Fog is mixed in last, before toDisplay, because
// it blends linear light. Reflection and highlight raise alpha, so glints stay visible on clear
// surfaces.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vLocalPos;
in vec3 vLocalNormal;
in vec3 vScale;
in vec2 vUV;
in vec4 vShadowPos;
#if FLAT
flat in vec3 vFlatColor;
#endif
out vec4 fragColor;

uniform vec3 uBase;
uniform vec3 uSecond;
uniform vec3 uAccent;
uniform vec3 uEmissive;
uniform float uEmissiveOnPattern;
uniform float uShininess;
uniform float uSpecular;
uniform float uReflect;
uniform float uOpacity;
uniform float uTrimWidth;
uniform vec3 uTrimColor;
uniform float uRim;
uniform vec4 uOccluders[4];  // centre, radius
uniform float uOccluderStrength[4];
uniform int uOccluderCount;
uniform vec4 uGlows[4];  // position, range
uniform vec3 uGlowColors[4];
uniform int uGlowCount;

uniform vec3 uCameraPos;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;

// SHADOW_TAPS taps, each a hardware-filtered 2x2 comparison: eight (32 depth tests)
// give a soft edge; four on a rotated grid, or two across it for cheap shading, soften less.
#if SHADOW_TAPS == 2
const vec2 POISSON[2] = vec2[](vec2(-0.5, 0.25), vec2(0.5, -0.25));
#elif SHADOW_TAPS == 4
const vec2 POISSON[4] = vec2[](vec2(-0.25, -0.75), vec2(0.75, -0.25), vec2(0.25, 0.75), vec2(-0.75, 0.25));
#else
const vec2 POISSON[8] = vec2[](
  vec2(-0.613, 0.617), vec2(0.170, -0.040), vec2(-0.299, -0.791), vec2(0.645, 0.493),
  vec2(-0.651, -0.251), vec2(0.421, -0.634), vec2(-0.017, 0.954), vec2(0.962, -0.128));
#endif

float shadowLight() {
  if (uShadowOn < 0.5) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float sum = 0.0;
  for (int i = 0; i < SHADOW_TAPS; ++i)
    sum += texture(uShadowMap, vec3(p.xy + POISSON[i] * uShadowTexel * 1.25, p.z - 0.0008));
  return mix(1.0 - uShadowStrength, 1.0, sum / float(SHADOW_TAPS));
}

// The edge trim of a box face: x the trim band, y the bevel line at the very edge.
vec2 edgeTrim(vec3 lp, vec3 ln) {
  vec3 e3 = (0.5 - abs(lp)) * vScale + abs(ln) * 1e3;  // the face's own axis never counts
  float e = min(e3.x, min(e3.y, e3.z)), aa = max(fwidth(e), 1e-4);
  float on = step(1e-4, uTrimWidth) * (1.0 - uRound) * step(-1e-3, e);  // outside a unit box: no trim
  float band = 1.0 - smoothstep(uTrimWidth - aa, uTrimWidth + aa, e);
  float line = 1.0 - smoothstep(0.0, max(uTrimWidth * 0.2, aa * 1.5), e);
  return vec2(band, line) * on;
}

// The loops below run to the uniform counts, not to the arrays' sizes: a constant bound
// is unrolled, and a software rasteriser then shades every slot, used or not. A loop to
// a uniform count has its own cost there too (its exit test is masked per pixel, and an
// array at the loop's index is read lane by lane), so cheap shading, which passes on a
// fixed few, unrolls that many slots (the renderer zeroes the unused ones: they add nothing).
#ifdef OCCLUDER_SLOTS
#define OCCLUDERS OCCLUDER_SLOTS
#define GLOWS GLOW_SLOTS
#else
#define OCCLUDERS uOccluderCount
#define GLOWS uGlowCount
#endif
// How much the contact-shadow spheres hide of the sky above a point (analytic sphere
// occlusion: full where a sphere touches, falling with the cube of the distance).
float occlusion(vec3 p, vec3 n) {
  float occ = 0.0;
  for (int i = 0; i < OCCLUDERS; ++i) {
    vec3 d = uOccluders[i].xyz - p;
    float l2 = max(dot(d, d), 1e-4), r2 = uOccluders[i].w * uOccluders[i].w;
    float o = clamp(dot(n, d) * inversesqrt(l2) * r2 / l2, 0.0, 1.0);
    occ = max(occ, o * uOccluderStrength[i]);
  }
  return occ;
}

vec3 glowLight(vec3 p, vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < GLOWS; ++i) {
    vec3 d = uGlows[i].xyz - p;
    float l = max(length(d), 1e-3);
    float fall = clamp(1.0 - l / uGlows[i].w, 0.0, 1.0);
    sum += uGlowColors[i] * fall * fall * max(dot(n, d) / l, 0.0);
  }
  return sum;
}

#if CHEAP_SHADING
// The sky's gradient with neither its curve nor the sun's glow (four powers fewer): what
// a reflection shows of it at cheap shading.
vec3 skyGradientPlain(vec3 d) {
  float y = clamp(d.y, -1.0, 1.0), down = max(-y, 0.0);
  vec3 c = mix(mix(uSkyHorizon, uSkyZenith, max(y, 0.0)), uSkyGround, down);
  return mix(c, mix(uCloudShade, uCloudColor, 0.6), uClouds.x * 0.6 * (1.0 - down));
}
#endif

void main() {
#if FLAT
  // No pattern, no trim, unlit: what the general path below gives with them all off.
  fragColor = vec4(vFlatColor + dither(), uOpacity);
#else
  vec3 ln = normalize(vLocalNormal);
  vec4 pm = pattern(vLocalPos, ln, vLocalPos * vScale, vUV);
  vec3 albedo = mix(mix(uBase, uSecond, pm.x), uAccent, pm.y);
  vec2 trim = edgeTrim(vLocalPos, ln);
  albedo = mix(albedo, uTrimColor, trim.x) + trim.y * 0.25;
  vec3 emissive = uEmissive * mix(1.0, pm.z, uEmissiveOnPattern);
#if UNLIT
  // A program of its own: software rasterisers run both sides of a branch.
  fragColor = vec4(toDisplay(albedo + emissive) + dither(), uOpacity);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
  float shadow = shadowLight();
  float ndl = max(dot(n, uLightDir), 0.0);
  vec3 ambient = n.y > 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
  float occ = occlusion(vWorldPos, n);
  ambient *= 1.0 - occ;
  shadow *= 1.0 - occ * 0.75;
  vec3 h = normalize(uLightDir + v);
  float highlight = pow(max(dot(n, h), 0.0), uShininess) * uSpecular * pm.w * (uShininess + 8.0) / 25.1327;
  float nv = max(dot(n, v), 0.0);
  float edge = 1.0 - nv, edge3 = edge * edge * edge;  // products: pow is exp2(log2) on a CPU
  float fresnel = uReflect + (1.0 - uReflect) * edge3 * edge * edge * min(1.0, uReflect * 6.0);
#if CHEAP_SHADING
  vec3 reflection = skyGradientPlain(reflect(-v, n));
#else
  vec3 reflection = skyGradient(reflect(-v, n));
#endif
  vec3 color = albedo * (ambient + uLightColor * ndl * shadow + glowLight(vWorldPos, n)) * (1.0 - fresnel * 0.6);
  color += (uAmbSky + uLightColor * 0.25) * edge3 * uRim * (1.0 - occ);
  color += uLightColor * highlight * shadow * smoothstep(0.0, 0.15, ndl) + reflection * fresnel + emissive;
  float fog = 1.0 - exp(-uFogDensity * max(length(uCameraPos - vWorldPos) - uFogStart, 0.0));
  color = mix(color, uFogColor, fog);
  float alpha = uOpacity < 1.0 ? clamp(mix(uOpacity, 1.0, fresnel) + highlight * 0.5, 0.0, 1.0) : 1.0;
  fragColor = vec4(toDisplay(color) + dither(), alpha);
#endif
#endif
}
)";

// Locations 0 and 3 match kLitVertex, so the same mesh and instance attributes feed both passes.
// uLightViewProj must hold the same matrix in both, or the lit pass looks up depths in the wrong
// place. No normal offset is applied here: the lit pass adds it, along with a small depth bias,
// when it reads the map, so the stored depths are those of the real surface.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

// Empty because the pass needs only depth, which the rasteriser writes without any help from the
// shader. The stage still has to exist: a GLES 3.0 program does not link without a fragment
// shader, and ShaderProgram::build compiles both stages.
const char* const kShadowFragment = R"(
void main() {}
)";

}  // namespace gr::shaders
