// sky_material.cpp -- sky gradient on the CPU, ambient integration, sky files.
#include "platform/render/sky_material.h"

#include "platform/render/json_fields.h"

namespace gr {

// Evaluates a sky's smooth colour along a direction, gathers it into ambient light, and reads
// skies from JSON. loadFile passes each entry through parseSky, which limits or rejects values the
// formulas could not take, and replaces skies_ once the entire list has passed.
// computeEnvironmentLighting then samples gradient, which leaves out the disc, stars and nebula,
// so those add nothing to the ambient colours. Pointers from find and at lead into skies_ and do
// not outlive a successful reload.
Color SkyMaterial::gradient(Vec3 d) const {
  // Must match skyGradient() in the sky shader.
  const float y = std::clamp(d.y, -1.0f, 1.0f);
  // A sharpness of 2 gives an exponent of 0.5, so y = 0.25 is already halfway to the zenith
  // colour. The max keeps a negative base out of pow, and leaves at least one of up and down at
  // zero.
  const float up = std::pow(std::max(y, 0.0f), 1.0f / horizonSharpness);
  const float down = std::pow(std::max(-y, 0.0f), 1.0f / horizonSharpness);
  Vec3 c = glm::mix(Vec3(horizonColor), Vec3(zenithColor), up);
  c = glm::mix(c, Vec3(groundColor), down);
  // Normalized here because a material not read by parseSky may hold a longer or shorter vector;
  // the default one has length 0.84. The direction d must already be a unit vector.
  const float cosSun = glm::dot(d, glm::normalize(sunDirection));
  c += Vec3(sunColor) * sunGlow * std::pow(std::max(cosSun, 0.0f), sunGlowSize);
  // Clouds on average: a veil of their lit colour over the cover fraction.
  c = glm::mix(c, Vec3(glm::mix(cloudShadeColor, cloudColor, 0.6f)), cloudCover * 0.6f * (1.0f - down));
  return Color(c, 1.0f);
}

EnvironmentLighting computeEnvironmentLighting(const SkyMaterial& sky) {
  // Cosine-weighted sums over a fixed spiral of directions: the same sky gives the
  // same ambient on every machine.
  constexpr int kSamples = 512;
  // The order is fixed: sums 0, 1 and 2 become the sky, equator and ground ambient below.
  const Vec3 axes[3] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
  Vec3 sum[3] = {Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)};
  float weight[3] = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < kSamples; ++i) {
    // Equal steps in y cut a sphere into bands of equal area, so the samples need no area weight.
    // The half step centres each in its band: y runs from 0.998 to -0.998 and misses the poles.
    const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(kSamples);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float phi = float(i) * 2.39996323f;  // golden angle
    const Vec3 d(r * std::cos(phi), y, r * std::sin(phi));
    const Vec3 c = Vec3(sky.gradient(d));
    for (int a = 0; a < 3; ++a) {
      // Directions behind the surface count for nothing, in the sum and in the weight alike.
      const float w = std::max(0.0f, glm::dot(d, axes[a]));
      sum[a] += c * w;
      weight[a] += w;
    }
  }
  EnvironmentLighting env;
  const float k = sky.ambientIntensity;
  // Dividing by the summed cosines gives an average, so a sky of one colour yields that same
  // colour, times ambientIntensity.
  env.skyAmbient = Color(sum[0] / weight[0] * k, 1.0f);
  env.equatorAmbient = Color(sum[1] / weight[1] * k, 1.0f);
  env.groundAmbient = Color(sum[2] / weight[2] * k, 1.0f);
  env.lightTint = Color(Vec3(sky.lightColor) * sky.lightIntensity, 1.0f);
  // Fog leans 35 percent from horizon to ground: with the default reds 0.6 and 0.2 it gets 0.46.
  env.fogColor = Color(glm::mix(Vec3(sky.horizonColor), Vec3(sky.groundColor), 0.35f), 1.0f);
  env.exposure = sky.exposure;
  return env;
}

namespace {
SkyMaterial parseSky(const nlohmann::json& j, const std::string& where, int index) {
  JsonFields f(j, where);
  f.onlyKeys({"name",         "zenithColor",    "horizonColor",     "groundColor",  "horizonSharpness",
              "sunDirection", "sunColor",       "sunSize",          "sunGlow",      "sunGlowSize",
              "starDensity",  "starBrightness", "cloudCover",       "cloudColor",   "cloudShadeColor",
              "cloudScale",   "cloudSpeed",     "nebulaColorA",     "nebulaColorB", "nebulaStrength",
              "lightColor",   "lightIntensity", "ambientIntensity", "exposure"});
  // Starts from the defaults in the header; each read below passes the current value along as its
  // fallback.
  SkyMaterial s;
  s.index = index;
  s.name = f.text("name", "");
  if (s.name.empty()) throw JsonFieldError(f.path("name") + ": every sky needs a name");
  s.zenithColor = f.color("zenithColor", s.zenithColor);
  s.horizonColor = f.color("horizonColor", s.horizonColor);
  s.groundColor = f.color("groundColor", s.groundColor);
  // The floor keeps the exponent 1 / horizonSharpness finite, at 10 or less.
  s.horizonSharpness = std::max(0.1f, f.number("horizonSharpness", s.horizonSharpness));
  s.sunDirection = f.vec3("sunDirection", s.sunDirection);
  // This has to come before normalize, which would divide by zero length and spread NaN through
  // every colour.
  if (glm::length(s.sunDirection) < 1e-4f) throw JsonFieldError(f.path("sunDirection") + ": must not be zero");
  s.sunDirection = glm::normalize(s.sunDirection);
  s.sunColor = f.color("sunColor", s.sunColor);
  s.sunSize = f.number("sunSize", s.sunSize);
  s.sunGlow = f.number("sunGlow", s.sunGlow);
  // A positive exponent keeps the halo at zero on the side away from the sun; an exponent of 0
  // would light the whole sphere evenly.
  s.sunGlowSize = std::max(0.5f, f.number("sunGlowSize", s.sunGlowSize));
  s.starDensity = clamp01(f.number("starDensity", s.starDensity));
  s.starBrightness = f.number("starBrightness", s.starBrightness);
  s.cloudCover = clamp01(f.number("cloudCover", s.cloudCover));
  s.cloudColor = f.color("cloudColor", s.cloudColor);
  s.cloudShadeColor = f.color("cloudShadeColor", s.cloudShadeColor);
  s.cloudScale = f.number("cloudScale", s.cloudScale);
  s.cloudSpeed = f.number("cloudSpeed", s.cloudSpeed);
  s.nebulaColorA = f.color("nebulaColorA", s.nebulaColorA);
  s.nebulaColorB = f.color("nebulaColorB", s.nebulaColorB);
  s.nebulaStrength = f.number("nebulaStrength", s.nebulaStrength);
  s.lightColor = f.color("lightColor", s.lightColor);
  s.lightIntensity = f.number("lightIntensity", s.lightIntensity);
  s.ambientIntensity = f.number("ambientIntensity", s.ambientIntensity);
  s.exposure = f.number("exposure", s.exposure);
  return s;
}
}  // namespace

// Returns an empty string on success, otherwise a message naming the file and the entry at fault.
std::string SkyLibrary::loadFile(const std::string& path) {
  try {
    const nlohmann::json doc = readJsonFile(path);
    JsonFields top(doc, path + ": ");
    top.onlyKeys({"skies"});
    const auto* list = top.find("skies");
    if (!list || !list->is_array()) throw JsonFieldError(path + ": /skies: expected an array of skies");
    // Filled aside, so an error halfway leaves the skies loaded earlier in place.
    std::vector<SkyMaterial> skies;
    for (std::size_t i = 0; i < list->size(); ++i) {
      skies.push_back(parseSky((*list)[i], path + ": /skies/" + std::to_string(i), int(i)));
      // Compares the new sky with those before it. find returns the first match, so a second sky
      // of the same name could not be reached by name.
      for (std::size_t k = 0; k + 1 < skies.size(); ++k)
        if (skies[k].name == skies.back().name)
          throw JsonFieldError(path + ": /skies/" + std::to_string(i) + "/name: \"" + skies.back().name +
                               "\" used twice");
    }
    skies_ = std::move(skies);
  } catch (const JsonFieldError& e) {
    return std::string("skies: ") + e.what();
  }
  return {};
}

const SkyMaterial* SkyLibrary::find(const std::string& name) const {
  for (const auto& s : skies_)
    if (s.name == name) return &s;
  return nullptr;
}

// The sign is tested before the cast to size_t; -1 or an index past the end gives null.
const SkyMaterial* SkyLibrary::at(int index) const {
  return index >= 0 && index < int(skies_.size()) ? &skies_[std::size_t(index)] : nullptr;
}

}  // namespace gr
