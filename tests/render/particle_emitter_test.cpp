// particle_emitter_test.cpp -- bursts, lifetimes, stop and loop, spaces and shape
// scale, and the ParticleSystem component's play/stop contract.
#include <gtest/gtest.h>

#include "platform/render/particle_emitter.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_subsystem.h"
#include "test_engine.h"

namespace gr {
namespace {

// The base template that the tests below adjust: one burst at time 0 in a run of 0.5 s. Both ends
// of the lifetime and speed ranges are equal, so nothing random is left in them and the tests can
// count frames.
ParticleTemplate burst(int count, float life) {
  ParticleTemplate t;
  t.name = "Burst";
  t.duration = 0.5f;
  t.bursts = {{0.0f, count, false}};
  t.lifetime = {life, life};
  t.speed = {1.0f, 1.0f};
  return t;
}

const Mat4 kIdentity(1.0f);

TEST(ParticleEmitter, BurstLivesItsLifetimeThenStopsPlaying) {
  const ParticleTemplate t = burst(25, 0.5f);
  ParticleEmitter e(t);
  e.play();
  // The burst is due at time 0, so the first update already has to spawn all of it.
  e.update(1.0f / 60.0f, kIdentity);
  EXPECT_EQ(e.particles().size(), 25u);
  // With the first update this makes 21 frames, or 0.35 s, still inside the 0.5 s lifetime. The 15
  // updates further down bring it to 36 frames, or 0.6 s, past both the lifetime and the duration.
  for (int i = 0; i < 20; ++i) e.update(1.0f / 60.0f, kIdentity);
  EXPECT_EQ(e.particles().size(), 25u);
  EXPECT_TRUE(e.isPlaying());
  for (int i = 0; i < 15; ++i) e.update(1.0f / 60.0f, kIdentity);
  EXPECT_TRUE(e.particles().empty());
  EXPECT_FALSE(e.isPlaying()) << "a finished burst is no longer playing";
}

TEST(ParticleEmitter, StopEndsEmissionButKeepsLiveParticles) {
  ParticleTemplate t = burst(0, 2.0f);
  // Without bursts only the rate emits. The lifetime of 2 s is longer than the second measured
  // here, so no particle dies and the live count equals the number emitted.
  t.bursts.clear();
  t.rate = 60.0f;
  t.loop = true;
  ParticleEmitter e(t);
  e.play();
  for (int i = 0; i < 60; ++i) e.update(1.0f / 60.0f, kIdentity);
  const std::size_t alive = e.particles().size();
  EXPECT_NEAR(double(alive), 60.0, 2.0) << "one second at 60 per second";
  e.stop();
  // Playing means emitting, not having live particles: it turns false at once while the particles
  // live on.
  EXPECT_FALSE(e.isPlaying());
  e.update(1.0f / 60.0f, kIdentity);
  EXPECT_EQ(e.particles().size(), alive) << "nothing new, nothing cleared";
  e.play();
  // 90 updates are 1.5 s, three times the template's duration of 0.5 s.
  for (int i = 0; i < 90; ++i) e.update(1.0f / 60.0f, kIdentity);
  EXPECT_TRUE(e.isPlaying()) << "a loop goes on past its duration";
}

TEST(ParticleEmitter, LoopingBurstsRepeatEveryDuration) {
  ParticleTemplate t = burst(10, 0.1f);
  t.loop = true;
  t.duration = 0.5f;
  ParticleEmitter e(t);
  e.play();
  int bursts = 0;
  std::size_t last = 0;
  for (int i = 0; i < 90; ++i) {  // 1.5 s: bursts at 0, 0.5 and 1.0
    e.update(1.0f / 60.0f, kIdentity);
    // A rise in the live count marks a burst. That works because particles live 0.1 s and are gone
    // long before the next burst 0.5 s later, so the count falls to 0 in between.
    if (e.particles().size() > last) ++bursts;
    last = e.particles().size();
  }
  EXPECT_EQ(bursts, 3);
}

TEST(ParticleEmitter, WorldParticlesStayBehindLocalOnesFollow) {
  ParticleTemplate t = burst(5, 5.0f);
  // No speed and a point shape: the emitter's matrix alone decides where a particle is along x.
  t.speed = {0.0f, 0.0f};
  t.shape = EmitShape::Point;
  ParticleTemplate inLocalSpace = t;
  inLocalSpace.worldSpace = false;
  ParticleEmitter world(t);
  ParticleEmitter local(inLocalSpace);
  const Mat4 start = glm::translate(Mat4(1.0f), Vec3(2, 0, 0));
  const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(10, 0, 0));
  for (ParticleEmitter* e : {&world, &local}) {
    e->play();
    // Spawns while the emitter is at x = 2; the next update and the collect below see it at x =
    // 10. World particles keep the 2 they were born with, local ones are placed by the matrix
    // given to collect and come out at 10.
    e->update(0.01f, start);
    e->update(0.01f, moved);
  }
  std::vector<ParticleInstance> w, l;
  world.collect(moved, w);
  local.collect(moved, l);
  ASSERT_EQ(w.size(), 5u);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_NEAR(w[0].positionSize.x, 2.0f, 1e-4f);
  EXPECT_NEAR(l[0].positionSize.x, 10.0f, 1e-4f);
}

TEST(ParticleEmitter, ShapeScaleSpreadsTheSpawnAndGravityPullsDown) {
  ParticleTemplate t = burst(200, 5.0f);
  t.shape = EmitShape::Box;
  t.speed = {0.0f, 0.0f};
  t.gravity = 1.0f;
  ParticleEmitter e(t);
  e.setShapeScale({4.0f, 1.0f, 1.0f});
  e.play();
  // A step this short spawns the burst but leaves gravity no time to move it, so what is measured
  // is the spawn shape itself.
  e.update(1e-4f, kIdentity);
  float maxX = 0.0f, maxZ = 0.0f;
  for (const Particle& p : e.particles()) {
    maxX = std::max(maxX, std::fabs(p.position.x));
    maxZ = std::max(maxZ, std::fabs(p.position.z));
  }
  // The box reaches 0.5 from its centre, scaled by 4 to 2 along x and left at 0.5 along z. With
  // 200 particles spread over it, at least one all but surely lands beyond 1.5.
  EXPECT_GT(maxX, 1.5f);
  EXPECT_LE(maxX, 2.0f);
  EXPECT_LE(maxZ, 0.5f);
  const float y0 = e.particles()[0].position.y;
  for (int i = 0; i < 30; ++i) e.update(1.0f / 60.0f, kIdentity);
  // 30 updates are 0.5 s. Falling more than 1 unit from rest in that time takes about 8 units per
  // second squared, so a gravity of 1 is a multiple of a stronger pull: taken as an acceleration
  // it would give only about 0.13.
  EXPECT_LT(e.particles()[0].position.y, y0 - 1.0f);
}

TEST(ParticleSystemComponent, PlaysOnAwakeStopsAndRestartsThroughTheEngine) {
  // Has to come before the scene is loaded, since the scene text names the ParticleSystem type.
  registerRenderComponents();
  test::TestEngine t;
  std::string error;
  RenderConfig config;
  config.headless = true;
  config.contentDir = GEMROLL_CONTENT_DIR;
  auto render = RenderSubsystem::create(config, error);
  ASSERT_TRUE(render) << error;
  t->addSubsystem(std::move(render));
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"name": "Jump", "components": [{"type": "ParticleSystem", "effect": "Jump", "playOnAwake": false}]},
    {"name": "Glow", "components": [{"type": "ParticleSystem", "effect": "GoalOpenGlow"}]}]})"));
  auto* jump = t->find("Jump")->getComponent<ParticleSystem>();
  auto* glow = t->find("Glow")->getComponent<ParticleSystem>();
  // Jump turns playOnAwake off and waits for Play; Glow leaves the field out and so shows that the
  // default is to start by itself.
  EXPECT_FALSE(jump->isPlaying());
  EXPECT_TRUE(glow->isPlaying());
  jump->Play();
  t.step(2);
  EXPECT_TRUE(jump->isPlaying());
  EXPECT_GT(jump->particleCount(), 0u);
  t.step(60);
  EXPECT_FALSE(jump->isPlaying()) << "the puff is over";
  EXPECT_TRUE(glow->isPlaying()) << "a glow loops";
  glow->Stop();
  EXPECT_FALSE(glow->isPlaying());
  GameObject* glowObject = t->find("Glow");
  // The glow was stopped by hand just before, so it can only be playing again because switching
  // the object off and on restarted it.
  glowObject->setActive(false);
  glowObject->setActive(true);
  EXPECT_TRUE(glow->isPlaying()) << "a looping glow comes back with its object";
  // The same Play as above, reached by its name as a string; the result tells whether the call was
  // made.
  EXPECT_TRUE(jump->callMethod("Play"));
  EXPECT_TRUE(jump->isPlaying());
}

}  // namespace
}  // namespace gr
