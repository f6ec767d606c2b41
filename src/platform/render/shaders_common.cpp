// shaders_common.cpp -- pieces shared by the lit, sky and particle shaders.
#include "platform/render/shader_sources.h"

namespace gr::shaders {

// GLSL ES wants #version on the very first line, so the text starts right after the opening
// bracket and this piece must lead every program. Defines can only follow it. sampler2DShadow has
// no default precision in GLSL ES 3.0, hence its own line.
const char* const kShaderHeader = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2DShadow;
)";

// Has to come before kCommonFunctions, whose skyGradient and toDisplay read these names, since
// GLSL needs a declaration before its use. uSunDir is dotted with a view direction as a cosine, so
// it must have unit length.
const char* const kSkyUniforms = R"(
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uSkySharp;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunCos;       // cosine of the sun's angular radius
uniform float uSunGlow;
uniform float uSunGlowSize;
uniform vec2 uStars;         // density, brightness
uniform vec3 uClouds;        // cover, scale, speed
uniform vec3 uCloudColor;
uniform vec3 uCloudShade;
uniform vec3 uNebulaA;
uniform vec3 uNebulaB;
uniform float uNebula;
uniform float uTime;
uniform float uExposure;
)";

// FBM_OCTAVES, FITTED_GAMMA and VERTEX_STAGE take effect only if defined ahead of this piece. A
// vertex stage must define VERTEX_STAGE, because dither reads gl_FragCoord, which exists only in
// fragment shaders. fbm3 divides by the sum of its weights to stay in 0..1: four octaves leave amp
// at 0.03125, and 1 - 0.0625 = 0.9375 equals 0.5 + 0.25 + 0.125 + 0.0625. skyGradient expects a
// unit direction and a positive uSkySharp. dither shifts a colour by at most half of an 8-bit step
// and belongs after toDisplay, where those steps are even.
const char* const kCommonFunctions = R"(
float hash12(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float hash13(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}
vec3 hash33(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.xxy + p.yxx) * p.zyx);
}
float noise3(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = hash13(i), b = hash13(i + vec3(1, 0, 0));
  float c = hash13(i + vec3(0, 1, 0)), d = hash13(i + vec3(1, 1, 0));
  float e = hash13(i + vec3(0, 0, 1)), g = hash13(i + vec3(1, 0, 1));
  float h = hash13(i + vec3(0, 1, 1)), k = hash13(i + vec3(1, 1, 1));
  return mix(mix(mix(a, b, f.x), mix(c, d, f.x), f.y), mix(mix(e, g, f.x), mix(h, k, f.x), f.y), f.z);
}
#ifndef FBM_OCTAVES
#define FBM_OCTAVES 4
#endif
float fbm3(vec3 p) {  // 0..1, FBM_OCTAVES octaves of noise3
  float sum = 0.0, amp = 0.5;
  for (int i = 0; i < FBM_OCTAVES; ++i) {
    sum += amp * noise3(p);
    p = p * 2.03 + vec3(17.1, 3.7, 9.2);
    amp *= 0.5;
  }
  return sum / (1.0 - amp * 2.0);
}
// Smooth part of the sky; must match SkyMaterial::gradient on the CPU.
vec3 skyGradient(vec3 d) {
  float y = clamp(d.y, -1.0, 1.0);
  float up = pow(max(y, 0.0), 1.0 / uSkySharp);
  float down = pow(max(-y, 0.0), 1.0 / uSkySharp);
  vec3 c = mix(uSkyHorizon, uSkyZenith, up);
  c = mix(c, uSkyGround, down);
  c += uSunColor * uSunGlow * pow(max(dot(d, uSunDir), 0.0), uSunGlowSize);
  c = mix(c, mix(uCloudShade, uCloudColor, 0.6), uClouds.x * 0.6 * (1.0 - down));
  return c;
}
// Filmic curve, then the display's gamma: lighting is linear up to here.
vec3 toDisplay(vec3 c) {
  c *= uExposure;
  c = (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14);
#ifdef FITTED_GAMMA
  // c^(1/2.2) as s times a cubic in s = sqrt(c), within 1.1/255: a CPU's pow is a log
  // and an exponential per channel, a square root one instruction.
  vec3 s = sqrt(clamp(c, 0.0, 1.0));
  return s * (1.2598504 + s * (-0.6299163 + s * (0.5915656 - s * 0.2223175)));
#else
  return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
#endif
}
#ifndef VERTEX_STAGE
float dither() { return (hash12(gl_FragCoord.xy) - 0.5) / 255.0; }
#endif
)";

}  // namespace gr::shaders
