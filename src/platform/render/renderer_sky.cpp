// renderer_sky.cpp -- the sky: its program variants, the pass at the far plane, and
// the cached sky of low quality.
//
// The sky depends only on the camera's rotation and projection, the sky material and
// the time. The game's camera follows the ball without turning, so low quality keeps
// the sky in a texture and copies it in place of the clear: the opaque pass then
// covers it as it covers the clear colour. Animated layers (twinkling stars, drifting
// clouds) are brought up to date a band of rows per frame, after the opaque pass and
// only where it left the sky showing; a turning camera draws the sky directly until it
// holds still again.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/render/gl_work_clock.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"

namespace gr {

using namespace shaders;

std::string Renderer::buildSky(ShaderProgram& p, int layers) {
  const std::string defines = std::string("#define SKY_NEBULA ") + (layers & kSkyNebula ? "1" : "0") +
                              "\n#define SKY_STARS " + (layers & kSkyStars ? "1" : "0") + "\n#define SKY_CLOUDS " +
                              (layers & kSkyClouds ? "1" : "0") + "\n";
  return p.build("sky/" + std::to_string(layers), {kShaderHeader, kSkyVertex},
                 {kShaderHeader, defines.c_str(), kSkyUniforms, kCommonFunctions, kSkyFragment});
}

void Renderer::setSkyUniforms(ShaderProgram& p, const SkyMaterial& s, float time, float exposure) {
  p.set("uSkyZenith", Vec3(s.zenithColor));
  p.set("uSkyHorizon", Vec3(s.horizonColor));
  p.set("uSkyGround", Vec3(s.groundColor));
  p.set("uSkySharp", s.horizonSharpness);
  p.set("uSunDir", glm::normalize(s.sunDirection));
  p.set("uSunColor", Vec3(s.sunColor));
  p.set("uSunCos", std::cos(s.sunSize * kDegToRad));
  p.set("uSunGlow", s.sunGlow);
  p.set("uSunGlowSize", s.sunGlowSize);
  p.set("uStars", Vec2(s.starDensity, s.starBrightness));
  p.set("uClouds", Vec3(s.cloudCover, s.cloudScale, s.cloudSpeed));
  p.set("uCloudColor", Vec3(s.cloudColor));
  p.set("uCloudShade", Vec3(s.cloudShadeColor));
  p.set("uNebulaA", Vec3(s.nebulaColorA));
  p.set("uNebulaB", Vec3(s.nebulaColorB));
  p.set("uNebula", s.nebulaStrength);
  p.set("uTime", time);
  p.set("uExposure", exposure);
}

int Renderer::skyLayers(const SkyMaterial& sky) {
  return (sky.nebulaStrength > 0.0f ? kSkyNebula : 0) | (sky.starDensity > 0.0f ? kSkyStars : 0) |
         (sky.cloudCover > 0.0f ? kSkyClouds : 0);
}

ShaderProgram& Renderer::skyFor(const SkyMaterial& sky) {
  const int layers = skyLayers(sky);
  if (!sky_[layers]) {
    auto p = std::make_unique<ShaderProgram>();
    // Kept even when it fails (it then draws nothing), so it is not built again.
    if (auto e = buildSky(*p, layers); !e.empty()) assert(false && "a sky shader variant does not compile");
    sky_[layers] = std::move(p);
  }
  skySet_[layers] = sceneSet_;
  return *sky_[layers];
}

void Renderer::drawSky(const RenderScene& scene, const Mat4& invViewRotProj) {
  const SkyMaterial& sky = scene.sky ? *scene.sky : defaultSky_;
  ShaderProgram& program = skyFor(sky);
  program.use();
  current_ = nullptr;
  setSkyUniforms(program, sky, scene.time, scene.environment.exposure);
  program.set("uInvViewRotProj", invViewRotProj);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  {
    const gl::WorkScope timed;
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

void Renderer::skyPass(const RenderScene& scene, const Mat4& invViewRotProj) {
  // Behind everything: only pixels nothing opaque covers are shaded.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  drawSky(scene, invViewRotProj);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

namespace {
// Everything the cached image depends on but the time, into `k`.
void skyKey(const SkyMaterial& s, float exposure, const Mat4& invViewRotProj, std::vector<float>& k) {
  k.assign({s.horizonSharpness, s.sunSize, s.sunGlow, s.sunGlowSize, s.starDensity, s.starBrightness, s.cloudCover,
            s.cloudScale, s.cloudSpeed, s.nebulaStrength, exposure});
  for (const Color& c : {s.zenithColor, s.horizonColor, s.groundColor, s.sunColor, s.cloudColor, s.cloudShadeColor,
                         s.nebulaColorA, s.nebulaColorB})
    k.insert(k.end(), {c.r, c.g, c.b});
  k.insert(k.end(), {s.sunDirection.x, s.sunDirection.y, s.sunDirection.z});
  for (int i = 0; i < 4; ++i)
    k.insert(k.end(), {invViewRotProj[i].x, invViewRotProj[i].y, invViewRotProj[i].z, invViewRotProj[i].w});
}

// A camera that moves without turning still rebuilds its rotation from rounded
// positions: the matrix wobbles in its seventh digit. Within a ten-thousandth (under a
// fifth of a pixel across a 60-degree view of 960 pixels, and an invisible change of
// colour) the cached sky stands; it is compared with the key it was drawn with, so
// wobbles cannot add up.
bool sameSky(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::fabs(a[i] - b[i]) <= 1e-4f * std::max(1.0f, std::fabs(b[i])))) return false;
  return true;
}
}  // namespace

bool Renderer::updateSkyCache(const RenderScene& scene, const Mat4& invViewRotProj) {
  if (!skyCacheFbo_) return false;
  const SkyMaterial& sky = scene.sky ? *scene.sky : defaultSky_;
  skyKey(sky, scene.environment.exposure, invViewRotProj, skyKeyScratch_);
  if (!sameSky(skyKeyScratch_, skyCacheKey_)) {
    // Turning (or a new sky): draw directly this frame, cache once it holds still.
    skyCacheKey_.swap(skyKeyScratch_);
    skyCacheValid_ = false;
    return false;
  }
  if (skyCacheValid_) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, skyCacheFbo_);
  glViewport(0, 0, sceneWidth_, sceneHeight_);
  glDisable(GL_DEPTH_TEST);
  drawSky(scene, invViewRotProj);
  glEnable(GL_DEPTH_TEST);
  skyCacheValid_ = true;
  skyCacheFresh_ = true;
  return true;
}

void Renderer::skyCacheBand(const RenderScene& scene, const Mat4& invViewRotProj) {
  const SkyMaterial& sky = scene.sky ? *scene.sky : defaultSky_;
  const bool animated = sky.starDensity > 0.0f || (sky.cloudCover > 0.0f && sky.cloudSpeed != 0.0f);
  if (!animated || std::exchange(skyCacheFresh_, false)) return;
  // One band of rows per frame keeps the animated layers moving for a fraction of the
  // cost. A twinkle lasts 1.5 to 6 seconds: at 60 frames a second, a sixteenth of the
  // rows redraws each star about four times a second. Clouds drift a fraction of a
  // texel in a second: a sixty-fourth of the rows, each row once a second, is plenty.
  // With the scene's depth on the cache's target, only the texels this frame shows
  // are drawn (the opaque pass is done): the others wait for a later band that shows
  // them, a twinkle or a drift older, which nobody sees. Seen from the next frame on.
  const int bands = sky.starDensity > 0.0f ? kSkyCacheStarBands : kSkyCacheCloudBands;
  const int band = skyCacheBand_++ % bands;
  const int y0 = sceneHeight_ * band / bands, y1 = sceneHeight_ * (band + 1) / bands;
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, skyCacheFbo_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, y0, sceneWidth_, y1 - y0);
  if (skyCacheHasDepth_) {
    glDepthFunc(GL_LEQUAL);  // as the sky pass, behind the opaque pass
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  drawSky(scene, invViewRotProj);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
}

}  // namespace gr
