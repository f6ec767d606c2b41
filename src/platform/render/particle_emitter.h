// particle_emitter.h -- the CPU simulation of one playing particle effect.
//
// play() restarts the effect's clock; stop() ends emission while live particles
// finish their lives. isPlaying() is true from play() until stop(), or, for an effect
// that does not loop, until its duration is over and its last particle has died.
// Particles of a world-space effect stay where they were born when the effect moves;
// those of a local-space effect are stored relative to it and move with it.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/particle_template.h"

namespace gr {

struct Particle {
  Vec3 position{0.0f};  // world or local, as the template says
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  float rotation = 0.0f;  // degrees
  float spin = 0.0f;
  Color tint{1.0f};
};

// What the renderer draws for one particle, in world space.
struct ParticleInstance {
  Vec4 positionSize;   // xyz world position, w size
  Vec4 color;          // linear rgba, rgb scaled by intensity
  Vec4 velocityAngle;  // xyz world velocity (for stretched sparks), w rotation in radians
  Vec4 spriteStretch;  // x sprite kind, y stretch, zw unused
};

class ParticleEmitter {
 public:
  explicit ParticleEmitter(const ParticleTemplate& effect, std::uint32_t seed = 1);

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Scales the emission shape (the block size for a TNT or glass burst).
  void setShapeScale(Vec3 scale) { shapeScale_ = scale; }
  Vec3 shapeScale() const { return shapeScale_; }

  // Advances by dt seconds with the effect's object at `world`.
  void update(float dt, const Mat4& world);
  const std::vector<Particle>& particles() const { return particles_; }
  // Appends this effect's particles, in world space, for drawing.
  void collect(const Mat4& world, std::vector<ParticleInstance>& out) const;
  const ParticleTemplate& effect() const { return *effect_; }

 private:
  void emit(int count, const Mat4& world, bool cluster);
  Vec3 spawnPoint(Vec3& direction);
  float between(Vec2 range);

  const ParticleTemplate* effect_;
  std::mt19937 rng_;
  std::vector<Particle> particles_;
  Vec3 shapeScale_{1.0f};
  float clock_ = 0.0f;
  float rateCarry_ = 0.0f;
  std::size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace gr
