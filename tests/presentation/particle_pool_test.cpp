// The particle pool: 8 kinds x 5 copies made once, each kind a ring handed out in
// turn; the oldest copy is stopped, moved and replayed.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registration.h"
#include "presentation/particle_holder.h"
#include "presentation/presentation_components.h"
#include "test_engine.h"

namespace game::test {
namespace {

// One real effect per kind, so copies actually play and stop.
constexpr std::array<const char*, kParticleKindCount> kEffects = {"Consume", "TNT",     "Teleport",   "Gem",
                                                                  "Glass",   "Destroy", "CollectGem", "Jump"};

std::string templateName(int kind) {
  return "Pooled Effect " + std::to_string(kind);
}

class ParticlePoolTest : public ::testing::Test {
 protected:
  // Registration comes first because the templates name their component type as text. The holder
  // is the first object made in the scene, so it is root 0, and CreateParticles runs only once all
  // eight template names are in its effects list.
  void SetUp() override {
    gr::registerRenderComponents();
    registerPresentationComponents();
    for (int kind = 0; kind < kParticleKindCount; ++kind)
      t.addTemplate(templateName(kind), R"({"name": ")" + templateName(kind) +
                                            R"(", "components": [{"type": "ParticleSystem", "effect": ")" +
                                            kEffects[static_cast<std::size_t>(kind)] + R"(", "playOnAwake": false}]})");
    t.emptyScene("Test Level");
    holder = t->createObject("Particle Holder").addComponent<ParticleHolder>();
    for (int kind = 0; kind < kParticleKindCount; ++kind) holder->effects.push_back({templateName(kind)});
    holder->CreateParticles();
    // A plain pointer into what the holder owns, so it is good only while the holder lives.
    pool = &*holder->particlePool;
  }
  // The index counts from the ring's current front, not from creation. Each play moves the front
  // copy to the back, so the same index names another copy afterwards; tests that follow one copy
  // fetch it before playing.
  gr::ParticleSystem* copy(int kind, int i) { return (*pool->ring(kind))[static_cast<std::size_t>(i)].get(); }

  gr::test::TestEngine t;
  ParticleHolder* holder = nullptr;
  ParticlePool* pool = nullptr;
};

TEST_F(ParticlePoolTest, FortyCopiesAreMadeAtTheOriginCopyByCopyAcrossTheKinds) {
  EXPECT_EQ(pool->getAmount(), 5);
  const auto& roots = t->scenes().activeScene()->roots();
  ASSERT_EQ(roots.size(), 1u + 40u);  // the holder, then the copies in creation order
  for (int i = 0; i < 5; ++i)
    for (int kind = 0; kind < kParticleKindCount; ++kind) {
      // Creation runs through all the kinds for one copy before starting the next, after the
      // holder at root 0: copy 2 of kind 3 is root 1 + 2 * 8 + 3 = 20.
      const gr::GameObject& made = *roots[1 + static_cast<std::size_t>(i * kParticleKindCount + kind)];
      EXPECT_EQ(made.name(), templateName(kind)) << "copy " << i << " of kind " << kind;
      EXPECT_EQ(&made, &copy(kind, i)->gameObject());
      EXPECT_EQ(made.transform().position(), gr::Vec3(0.0f));
      EXPECT_FALSE(copy(kind, i)->isPlaying());
    }
}

TEST_F(ParticlePoolTest, TheSixthJumpStopsAndReusesTheFirstCopy) {
  // Handles are taken before any play, while indices 0 and 1 still mean the first two copies.
  const gr::Handle<gr::ParticleSystem> first(copy(kJumpParticle, 0));
  const gr::Handle<gr::ParticleSystem> second(copy(kJumpParticle, 1));
  // Five plays go once round the ring, which brings the first copy to the front again. Each play
  // uses its own x, so a position tells which play placed the copy.
  for (int jump = 0; jump < 5; ++jump) {
    holder->playParticle(kJumpParticle, gr::Vec3(static_cast<float>(jump), 0, 0), nullptr);
    t.step();
  }
  // The first copy has to be playing still, or the sixth play would not show a busy copy being
  // taken over.
  ASSERT_TRUE(first->isPlaying());
  EXPECT_EQ(first->transform().position(), gr::Vec3(0, 0, 0));
  holder->playParticle(kJumpParticle, gr::Vec3(9, 1, 2), nullptr);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->transform().position(), gr::Vec3(9, 1, 2));
  EXPECT_EQ(pool->JumpParticle.front(), second) << "the ring moved on past the reused copy";
  EXPECT_EQ(pool->JumpParticle.back(), first);
  for (int kind = 0; kind < kParticleKindCount; ++kind) {
    if (kind == kJumpParticle) continue;
    EXPECT_FALSE(copy(kind, 0)->isPlaying()) << "kind " << kind;
  }
}

TEST_F(ParticlePoolTest, KindsOutsideZeroToSevenPlayNothingAndLeaveEveryRing) {
  // Ring contents are copied here, so the later comparison sees a change of order as well as a
  // lost or replaced copy.
  std::array<ParticlePool::Ring, kParticleKindCount> before;
  for (int kind = 0; kind < kParticleKindCount; ++kind) before[static_cast<std::size_t>(kind)] = *pool->ring(kind);
  // The nearest invalid values on either side: 8 is one past the last kind, -1 one before the
  // first. Each goes through the lookup, two forms of playParticle and the shift itself.
  for (int bad : {8, -1}) {
    EXPECT_EQ(pool->getAvailabeParticle(bad), nullptr);
    holder->playParticle(bad, gr::Vec3(1, 2, 3), nullptr);
    holder->playParticle(bad, gr::Vec3(1, 2, 3), gr::Vec3(2, 2, 2));
    pool->shiftUp(bad);
  }
  for (int kind = 0; kind < kParticleKindCount; ++kind) {
    EXPECT_EQ(*pool->ring(kind), before[static_cast<std::size_t>(kind)]) << "kind " << kind;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(copy(kind, i)->isPlaying());
  }
}

TEST_F(ParticlePoolTest, SizedAndRotatedFormsSetUpTheCopyBeforePlaying) {
  // Fetched before the play, which sends this copy to the back of its ring.
  gr::ParticleSystem* glass = copy(kGlassParticle, 0);
  // A Vec3 as third argument selects the sized form, which ends up in the copy's shapeScale.
  holder->playParticle(kGlassParticle, gr::Vec3(4, 0.5f, 1), gr::Vec3(2, 1, 3));
  EXPECT_EQ(glass->shapeScale, gr::Vec3(2, 1, 3));
  EXPECT_EQ(glass->transform().position(), gr::Vec3(4, 0.5f, 1));
  EXPECT_TRUE(glass->isPlaying());

  gr::ParticleSystem* tele = copy(kTeleParticle, 0);
  const gr::Quat turned = gr::quatFromEuler(gr::Vec3(0, 90, 0));
  holder->playParticle(kTeleParticle, gr::Vec3(-2, 0, 5), turned);
  // The dot product of two unit quaternions is 1 when they are the same rotation, which tolerates
  // float error better than comparing components.
  EXPECT_NEAR(glm::dot(tele->transform().rotation(), turned), 1.0f, 1e-5f);
  EXPECT_EQ(tele->transform().position(), gr::Vec3(-2, 0, 5));
  EXPECT_TRUE(tele->isPlaying());
}

TEST_F(ParticlePoolTest, ACollectGemCopyOnceParentedFollowsTheBallForGood) {
  gr::GameObject& ball = t->createObject("Ball");
  ball.transform().setPosition({5, 1, 5});
  gr::ParticleSystem* sparkle = copy(kCollectGemParticle, 0);
  holder->playParticle(kCollectGemParticle, gr::Vec3(5, 1, 5), &ball);
  EXPECT_EQ(sparkle->transform().parent(), &ball.transform());
  EXPECT_EQ(sparkle->transform().position(), gr::Vec3(5, 1, 5));

  // These four plays use up copies 1 to 4, so the next one lands on the sparkle again.
  for (int i = 1; i < 5; ++i) holder->playParticle(kCollectGemParticle, gr::Vec3(0), &ball);
  holder->playParticle(kCollectGemParticle, gr::Vec3(7, 1, 2), nullptr);  // back to the first copy
  EXPECT_EQ(sparkle->transform().parent(), &ball.transform()) << "a parent once given is never removed";
  EXPECT_EQ(sparkle->transform().position(), gr::Vec3(7, 1, 2));
  // The replay set a world position although the copy is still a child of the ball. Moving the
  // ball by 3 along z therefore carries the copy from z 2 to z 5.
  ball.transform().translate({0, 0, 3});
  EXPECT_EQ(sparkle->transform().position(), gr::Vec3(7, 1, 5));
}

TEST_F(ParticlePoolTest, ACopyGoneWithItsParentPlaysNothingButTheRingStillMoves) {
  gr::GameObject& ball = t->createObject("Ball");
  const gr::Handle<gr::ParticleSystem> lost(copy(kCollectGemParticle, 0));
  holder->playParticle(kCollectGemParticle, gr::Vec3(0), &ball);
  // The copy became a child of the ball when it was played, so it is destroyed along with it and
  // its handle turns false.
  t->destroy(ball);
  t.step();
  ASSERT_FALSE(lost);
  for (int i = 1; i < 5; ++i) holder->playParticle(kCollectGemParticle, gr::Vec3(0), nullptr);
  // One play with the ball and four without have brought the lost copy's slot back to the front.
  // Index 1 is thus the copy that must lead once the next play has shifted the ring.
  const gr::Handle<gr::ParticleSystem> next(copy(kCollectGemParticle, 1));
  holder->playParticle(kCollectGemParticle, gr::Vec3(1, 1, 1), nullptr);  // lands on the lost copy
  EXPECT_EQ(pool->CollectGemParticle.front(), next);
  // The empty slot stays in the ring and takes its turn; it is neither dropped nor refilled.
  EXPECT_FALSE(pool->CollectGemParticle.back());
}

TEST(ParticleHolder, NeedsAllEightTemplates) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // other tests left the clip library's thread running
  gr::registerRenderComponents();
  registerPresentationComponents();
  gr::test::TestEngine t;
  t.emptyScene("Test Level");
  auto* holder = t->createObject("Particle Holder").addComponent<ParticleHolder>();
  holder->effects = {{"Only"}, {"Three"}, {"Templates"}};
  // The call runs in a child process, so its abort does not end the test run. The expected text is
  // matched against that process's error output and holds both the needed count and the count
  // given.
  EXPECT_DEATH(holder->CreateParticles(), "needs 8 particle effect templates in \"effects\", has 3");
}

}  // namespace
}  // namespace game::test
