// particle_emitter.cpp -- spawning, integrating and collecting particles.
#include "platform/render/particle_emitter.h"

#include <algorithm>

namespace gr {

// Simulates one effect on the CPU, reading its settings through a pointer, so the template must
// outlive the emitter. Each update() first ages and moves the live particles, then fires the
// bursts that are due and the share of the steady rate, both through emit(), which takes positions
// and directions from spawnPoint(). collect() then turns the survivors into world-space instances.
// Random choices come from the one seeded generator, so adding or reordering draws changes
// everything that follows.
ParticleEmitter::ParticleEmitter(const ParticleTemplate& effect, std::uint32_t seed) : effect_(&effect), rng_(seed) {}

void ParticleEmitter::play() {
  playing_ = emitting_ = true;
  clock_ = 0.0f;
  rateCarry_ = 0.0f;
  nextBurst_ = 0;
}

void ParticleEmitter::stop() {
  playing_ = emitting_ = false;
}

float ParticleEmitter::between(Vec2 r) {
  // The distribution needs min <= max, so a reversed range such as (3, 1) collapses to 3.
  return std::uniform_real_distribution<float>(r.x, std::max(r.x, r.y))(rng_);
}

Vec3 ParticleEmitter::spawnPoint(Vec3& dir) {
  const ParticleTemplate& t = *effect_;
  std::normal_distribution<float> gauss(0.0f, 1.0f);
  // Three independent normal values give a direction with no preferred axis; the next line keeps a
  // near-zero vector from being normalized.
  Vec3 d(gauss(rng_), gauss(rng_), gauss(rng_));
  if (glm::length(d) < 1e-6f) d = Vec3(0, 1, 0);
  d = glm::normalize(d);
  // Volume grows with the cube of the radius, so the cube root fills a sphere evenly: a draw of
  // 0.125 lands at half the radius.
  const float along = t.fromSurface ? 1.0f : std::cbrt(between({0.0f, 1.0f}));
  switch (t.shape) {
    case EmitShape::Point:
      dir = d;
      return Vec3(0.0f);
    case EmitShape::Sphere:
      dir = d;
      return d * t.radius * along;
    case EmitShape::Hemisphere:
      d.y = std::fabs(d.y);
      dir = d;
      return d * t.radius * along;
    case EmitShape::Box: {
      Vec3 p(between({-0.5f, 0.5f}), between({-0.5f, 0.5f}), between({-0.5f, 0.5f}));
      if (t.fromSurface) {  // push one coordinate out to a face
        const int axis = std::uniform_int_distribution<int>(0, 2)(rng_);
        p[axis] = p[axis] < 0.0f ? -0.5f : 0.5f;
      }
      dir = d;
      return p * t.boxSize;
    }
    case EmitShape::Circle: {
      const float a = between({0.0f, 2.0f * kPi});
      // The square root does the same for area: a draw of 0.25 gives half the radius, which
      // encloses a quarter of the disc.
      const float r = t.radius * (t.fromSurface ? 1.0f : std::sqrt(between({0.0f, 1.0f})));
      dir = Vec3(std::cos(a), 0.0f, std::sin(a));
      return dir * r;
    }
    case EmitShape::Cone: {
      const float a = between({0.0f, 2.0f * kPi});
      // Tilt is measured from +y. The angle a also places the particle on the base disc, so
      // particles lean away from the axis on their own side.
      const float tilt = t.coneAngle * kDegToRad * std::sqrt(between({0.0f, 1.0f}));
      dir = Vec3(std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a));
      const float r = t.radius * std::sqrt(between({0.0f, 1.0f}));
      return Vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
    }
  }
  dir = d;
  return Vec3(0.0f);
}

void ParticleEmitter::emit(int count, const Mat4& world, bool cluster) {
  const ParticleTemplate& t = *effect_;
  Vec3 clusterDir(0.0f);
  // A cluster shares one start point and one palette colour, while each particle gets its own
  // direction in the loop.
  const Vec3 clusterCentre = cluster ? spawnPoint(clusterDir) * shapeScale_ : Vec3(0.0f);
  const Color shellTint = t.palette.empty()
                              ? Color(1.0f)
                              : t.palette[std::uniform_int_distribution<std::size_t>(0, t.palette.size() - 1)(rng_)];
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && int(particles_.size()) < t.maxParticles; ++i) {
    Vec3 dir(0.0f, 1.0f, 0.0f);
    Vec3 local = spawnPoint(dir) * shapeScale_;
    if (cluster) {
      std::normal_distribution<float> gauss(0.0f, 1.0f);
      dir = glm::normalize(Vec3(gauss(rng_), gauss(rng_), gauss(rng_)) + Vec3(1e-6f));
      local = clusterCentre;
    }
    Particle p;
    p.velocity = dir * between(t.speed) + Vec3(0.0f, t.upward, 0.0f);
    p.lifetime = between(t.lifetime);
    p.size = between(t.size);
    p.rotation = between({0.0f, 360.0f});
    p.spin = between(t.spin) * (std::uniform_int_distribution<int>(0, 1)(rng_) ? 1.0f : -1.0f);
    if (cluster)
      p.tint = shellTint;
    else if (!t.palette.empty())
      p.tint = t.palette[std::uniform_int_distribution<std::size_t>(0, t.palette.size() - 1)(rng_)];
    if (t.worldSpace) {
      p.position = Vec3(world * Vec4(local, 1.0f));
      // With w = 0 the translation is left out. Under a uniform scale of 2, a speed of 3 becomes 6
      // here and is divided back to 3 below.
      p.velocity = Vec3(world * Vec4(p.velocity, 0.0f));
      const float s = glm::length(Vec3(world[0]));  // velocities keep their speed, not the object's scale
      if (s > 1e-6f) p.velocity /= s;
    } else {
      p.position = local;
    }
    particles_.push_back(p);
  }
}

void ParticleEmitter::update(float dt, const Mat4& world) {
  const ParticleTemplate& t = *effect_;
  // Age and move the live particles first, so new ones start at age 0 this frame.
  const Vec3 gravity(0.0f, -9.81f * t.gravity, 0.0f);
  // Clamped so that strong drag stops a particle instead of reversing it: drag 5 with dt 0.5 would
  // otherwise give -1.5.
  const float keep = std::max(0.0f, 1.0f - t.drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!emitting_) {
    // After stop() the particles still age and move above, but playing_ is already false; this
    // branch ends a non-looping effect that ran out by itself.
    if (playing_ && particles_.empty()) playing_ = false;
    return;
  }
  const float start = clock_;
  clock_ += dt;
  // Relies on bursts being sorted by time. A long step can fire several of them.
  for (; nextBurst_ < t.bursts.size() && t.bursts[nextBurst_].time <= clock_; ++nextBurst_)
    emit(t.bursts[nextBurst_].count, world, t.bursts[nextBurst_].cluster);
  // Carries the fraction between updates: at rate 30 and dt 1/60 each step adds 0.5, so one
  // particle appears every second step. Time past the duration adds nothing.
  rateCarry_ += t.rate * (std::min(clock_, t.duration) - std::min(start, t.duration));
  const int n = int(rateCarry_);
  rateCarry_ -= float(n);
  emit(n, world, false);
  if (clock_ >= t.duration) {
    if (t.loop) {
      // The overshoot is kept so that loops do not drift: with duration 1, a clock of 1.02
      // restarts at 0.02.
      clock_ -= t.duration;
      nextBurst_ = 0;
    } else {
      emitting_ = false;  // playing_ stays on until the last particle dies
    }
  }
}

void ParticleEmitter::collect(const Mat4& world, std::vector<ParticleInstance>& out) const {
  const ParticleTemplate& t = *effect_;
  for (const auto& p : particles_) {
    // Stays below 1, because update() removes particles whose age has reached their lifetime.
    const float life = p.age / p.lifetime;
    const Vec3 pos = t.worldSpace ? p.position : Vec3(world * Vec4(p.position, 1.0f));
    const Vec3 vel = t.worldSpace ? p.velocity : Vec3(world * Vec4(p.velocity, 0.0f));
    Color c = t.colorAt(life) * p.tint;
    c = Color(Vec3(c) * t.intensity, c.a);
    out.push_back({Vec4(pos, p.size * t.sizeAt(life)), c, Vec4(vel, p.rotation * kDegToRad),
                   Vec4(float(int(t.sprite)), t.stretch, 0.0f, 0.0f)});
  }
}

}  // namespace gr
