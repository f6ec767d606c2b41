// shader_sources.h -- the GLSL ES 3.0 sources of every shader, as pieces.
//
// Programs are built by joining pieces in order: kShaderHeader first (the version
// line), then shared code, then a stage's main. The lit fragment shader is built once
// per material pattern with "#define PATTERN n" after the header, so each program
// carries only its own pattern's code; "#define SHADOW_TAPS 4|8" follows it for the
// quality mode. Everything stays within the subset GLSL ES 3.00 and WebGL2 share:
// no extensions, no integer textures, no geometry.
#pragma once

namespace gr::shaders {

extern const char* const kShaderHeader;     // #version, precision
extern const char* const kCommonFunctions;  // hashes, noise, sky gradient, tone map
extern const char* const kSkyUniforms;      // the sky's parameters

extern const char* const kLitVertex;
extern const char* const kLitPatterns;  // the procedural patterns of materials (needs PATTERN)
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;
extern const char* const kEdgeSmoothFragment;  // with kUpscaleVertex

extern const char* const kCanvasVertex;
extern const char* const kCanvasFragment;

}  // namespace gr::shaders
