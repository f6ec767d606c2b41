// sky_material.h -- a sky: the backdrop drawn behind everything and the source of the
// scene's ambient light.
//
// The same gradient the sky shader paints is evaluated here on the CPU, so updating
// the environment lighting from a sky gives ambient colours that match what is seen.
// Skies are assets: content/skies/skies.json lists them, the list position is the
// index the game's sky arrays use. Colours are linear.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gr {

struct SkyMaterial {
  std::string name;
  int index = 0;
  Color zenithColor{0.15f, 0.35f, 0.8f, 1.0f};
  Color horizonColor{0.6f, 0.75f, 0.95f, 1.0f};
  Color groundColor{0.2f, 0.3f, 0.45f, 1.0f};  // straight down: the void under the levels
  float horizonSharpness = 2.0f;               // larger keeps the horizon colour in a thinner band
  Vec3 sunDirection{0.3f, 0.6f, 0.5f};         // towards the sun (or moon)
  Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
  float sunSize = 1.5f;      // angular radius in degrees
  float sunGlow = 0.4f;      // strength of the halo
  float sunGlowSize = 8.0f;  // how fast the halo falls off; larger is tighter
  float starDensity = 0.0f;  // 0..1
  float starBrightness = 1.0f;
  float cloudCover = 0.0f;  // 0..1
  Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color cloudShadeColor{0.6f, 0.65f, 0.75f, 1.0f};
  float cloudScale = 2.0f;
  float cloudSpeed = 0.01f;
  Color nebulaColorA{0.0f, 0.0f, 0.0f, 1.0f};
  Color nebulaColorB{0.0f, 0.0f, 0.0f, 1.0f};
  float nebulaStrength = 0.0f;
  Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};  // tint the sky gives the scene's directional light
  float lightIntensity = 1.0f;
  float ambientIntensity = 1.0f;
  float exposure = 1.0f;

  // Radiance of the sky's smooth part (gradient, sun halo, average cloud) along a unit direction.
  Color gradient(Vec3 direction) const;
};

// Ambient light of a sky: what a surface facing up, sideways and down receives.
struct EnvironmentLighting {
  Color skyAmbient{0.4f, 0.45f, 0.55f, 1.0f};
  Color equatorAmbient{0.35f, 0.35f, 0.4f, 1.0f};
  Color groundAmbient{0.2f, 0.2f, 0.22f, 1.0f};
  Color lightTint{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies the directional light
  Color fogColor{0.6f, 0.7f, 0.8f, 1.0f};
  float exposure = 1.0f;
};

// Integrates the sky's gradient over the sphere (cosine-weighted around up, sideways, down).
EnvironmentLighting computeEnvironmentLighting(const SkyMaterial& sky);

class SkyLibrary {
 public:
  // Reads {"skies": [ {...}, ... ]}; the position in the list is the sky index.
  std::string loadFile(const std::string& path);
  const SkyMaterial* find(const std::string& name) const;
  const SkyMaterial* at(int index) const;
  std::size_t size() const { return skies_.size(); }

 private:
  std::vector<SkyMaterial> skies_;
};

}  // namespace gr
