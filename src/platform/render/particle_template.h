// particle_template.h -- the data of one particle effect (a burst or a looping glow).
//
// Templates live in content/particles/*.json as {"effects": {"Name": {...}}}. An
// effect emits `bursts` at given times and `rate` particles per second for its
// `duration`, repeating when `loop` is set. Each particle gets a lifetime, speed,
// size and spin drawn from ranges; its size and colour follow curves over its life.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace gr {

enum class EmitShape { Point, Sphere, Hemisphere, Box, Circle, Cone };
enum class ParticleSprite { Soft = 0, Spark = 1, Star = 2, Shard = 3, Ring = 4, Square = 5 };
enum class ParticleBlend { Additive, Alpha };

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  bool cluster = false;  // all from one random point in the shape (a firework shell)
};

struct ParticleTemplate {
  std::string name;
  float duration = 1.0f;
  bool loop = false;
  bool worldSpace = true;  // false: particles move with the effect's object
  int maxParticles = 500;
  std::vector<ParticleBurst> bursts;
  float rate = 0.0f;  // per second while emitting
  Vec2 lifetime{1.0f, 1.0f};
  Vec2 speed{1.0f, 2.0f};
  Vec2 size{0.2f, 0.3f};
  Vec2 sizeOverLife{1.0f, 0.0f};                                                 // multiplier at birth and at death
  Vec2 spin{0.0f, 0.0f};                                                         // degrees per second
  std::vector<Color> colorOverLife{Color(1.0f), Color(1.0f, 1.0f, 1.0f, 0.0f)};  // evenly spaced stops
  std::vector<Color> palette;  // each particle is tinted by one of these, when given
  float gravity = 0.0f;        // multiples of 9.81 m/s^2 pulling down
  float drag = 0.0f;           // fraction of speed lost per second
  float intensity = 1.0f;      // brightness multiplier (glows above 1)
  EmitShape shape = EmitShape::Sphere;
  float radius = 0.5f;  // sphere, hemisphere, circle, cone base
  Vec3 boxSize{1.0f};
  float coneAngle = 25.0f;   // degrees from +y
  bool fromSurface = false;  // spawn on the shape's surface instead of inside
  float upward = 0.0f;       // extra speed along +y
  ParticleSprite sprite = ParticleSprite::Soft;
  ParticleBlend blend = ParticleBlend::Additive;
  float stretch = 0.0f;  // spark length per unit of speed

  Color colorAt(float lifeFraction) const;
  float sizeAt(float lifeFraction) const;
};

class ParticleLibrary {
 public:
  std::string loadDirectory(const std::string& dir);
  std::string loadFile(const std::string& path);
  const ParticleTemplate* find(const std::string& name) const;
  void add(ParticleTemplate t);
  std::size_t size() const { return templates_.size(); }

 private:
  std::map<std::string, std::unique_ptr<ParticleTemplate>> templates_;
};

}  // namespace gr
