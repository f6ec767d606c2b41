// render_scene.h -- one frame's worth of what to draw, as plain data.
//
// The render subsystem gathers it from the scene's components; tests and benchmarks
// fill it by hand. The GL renderer reads it and never looks at scene objects, so
// the same renderer draws a scene, a preview or a benchmark.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_library.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sky_material.h"

namespace gr {

struct Material;

struct CameraView {
  Vec3 position{0.0f, 10.0f, -10.0f};
  Quat rotation = identityQuat();  // looks along its local +z, up is its local +y
  float fieldOfView = 60.0f;       // vertical, degrees
  bool orthographic = false;       // a parallel view (level plans) instead of perspective
  float orthographicSize = 10.0f;  // half the height it sees, in world units
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  bool clearToSky = true;
  Color clearColor{0.1f, 0.1f, 0.12f, 1.0f};

  Vec3 forward() const { return rotation * Vec3(0, 0, 1); }
  Vec3 up() const { return rotation * Vec3(0, 1, 0); }
  Mat4 view() const;
  Mat4 projection(float aspect) const;
};

struct LightView {
  Vec3 direction{0.3f, -1.0f, 0.4f};  // the way the light travels (the light object's forward)
  Color color{1.0f};
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.75f;  // 1: no light at all in shadow
  float shadowDistance = 45.0f;  // how far from the camera shadows reach
};

struct FogSettings {
  bool enabled = false;
  float density = 0.01f;
  float start = 10.0f;  // metres from the camera before fog begins
  Color color{0.0f};    // alpha 0: take the fog colour from the sky
};

// A sphere that darkens the surfaces round it as a body shades the ground it rests on
// or hovers over: a crisp contact shadow at any height, beside the shadow map.
struct OccluderView {
  Vec3 centre{0.0f};
  float radius = 0.5f;
  float strength = 0.85f;  // 1: black where it touches
};

// A small light without shadows that tints what is near it: the glow of a gem on the
// floor below it.
struct GlowView {
  Vec3 position{0.0f};
  float range = 2.0f;  // reaches nothing beyond this distance
  Color color{1.0f};   // already times its intensity
};

struct DrawItem {
  MeshId mesh = kNoMesh;
  const Material* material = nullptr;
  Mat4 world{1.0f};
  bool castShadows = true;  // the renderer's own switch; the material's must agree too
};

struct RenderScene {
  bool hasCamera = false;
  CameraView camera;
  bool hasLight = false;
  LightView light;
  const SkyMaterial* sky = nullptr;
  EnvironmentLighting environment;
  FogSettings fog;
  std::vector<DrawItem> items;
  std::vector<OccluderView> occluders;  // the renderer uses those nearest the camera
  std::vector<GlowView> glows;
  std::vector<ParticleInstance> additiveParticles;
  std::vector<ParticleInstance> alphaParticles;
  float time = 0.0f;                   // seconds, for animated skies and patterns
  Color fade{0.0f, 0.0f, 0.0f, 0.0f};  // full-screen overlay over everything, alpha 0: none

  void clear() {
    items.clear();
    occluders.clear();
    glows.clear();
    additiveParticles.clear();
    alphaParticles.clear();
    hasCamera = hasLight = false;
  }
};

// The light's view-projection covering what the camera sees up to the shadow
// distance, snapped to whole shadow-map texels so shadows do not shimmer, and to a
// coarse grid of them where the map has room, so it stays the same (and a map drawn
// for it can be kept) while the camera moves a few units. The texel
// size comes from the view's bounding sphere, so turning does not change it; what
// the view covers seen from the light is a box within the sphere's square, and only
// those texels, from the map's corner, need drawing.
struct ShadowFit {
  Mat4 lightViewProj{1.0f};
  int width = 0, height = 0;  // the texels from the corner that hold the view
};
ShadowFit fitShadowMatrix(const CameraView& camera, float aspect, Vec3 lightDirection, float distance, int mapSize);

}  // namespace gr
