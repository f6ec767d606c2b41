// shadow_caster_cache_test.cpp -- which casters the kept shadow map holds: still ones
// settle into it, moving ones are drawn over it each frame, and the map is drawn again
// exactly when what it holds is no longer true (a new box, a held caster moved or
// gone, one settled that it lacks).
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/shadow_caster_cache.h"

namespace gr {
namespace {

constexpr int kSettle = ShadowCasterCache::kSettleFrames;

Mat4 at(float x) {
  return glm::translate(Mat4(1.0f), Vec3(x, 0.0f, 0.0f));
}

// A small world: three blocks of one mesh, a ball of another that rolls every frame.
struct World {
  std::vector<ShadowCaster> casters;
  float ballX = 0.0f;
  Mat4 box{1.0f};
  World() {
    for (float x : {10.0f, 20.0f, 30.0f}) casters.push_back({MeshId(1), at(x), true});
  }
  // One frame: the ball rolls on, the casters are given in a fresh order.
  bool frame(ShadowCasterCache& cache) {
    std::vector<ShadowCaster> now = casters;
    ballX += 0.25f;
    now.push_back({MeshId(2), at(ballX), true});
    std::reverse(now.begin(), now.end());
    const bool redraw = cache.update(now, box);
    last = now;
    return redraw;
  }
  int count(bool ShadowCaster::*flag) const {
    return int(std::count_if(last.begin(), last.end(), [&](const ShadowCaster& c) { return c.*flag; }));
  }
  std::vector<ShadowCaster> last;
};

TEST(ShadowCasterCache, StillCastersSettleIntoTheKeptMapAndTheBallNeverDoes) {
  ShadowCasterCache cache;
  World w;
  EXPECT_TRUE(w.frame(cache)) << "nothing kept yet";
  for (int f = 1; f < kSettle; ++f) {
    EXPECT_FALSE(w.frame(cache)) << "frame " << f;
    EXPECT_EQ(w.count(&ShadowCaster::held), 0);
    EXPECT_EQ(w.count(&ShadowCaster::moving), 4) << "unsettled casters are drawn each frame";
  }
  EXPECT_TRUE(w.frame(cache)) << "the blocks have settled: the kept map takes them";
  EXPECT_EQ(w.count(&ShadowCaster::held), 3);
  for (int f = 0; f < 30; ++f) {
    EXPECT_FALSE(w.frame(cache)) << "only the ball moves: the kept map stands, frame " << f;
    EXPECT_EQ(w.count(&ShadowCaster::held), 3);
    EXPECT_EQ(w.count(&ShadowCaster::moving), 1);
  }
}

TEST(ShadowCasterCache, TheKeptMapIsDrawnAgainWhenWhatItHoldsChanges) {
  struct Change {
    const char* name;
    std::function<void(World&)> apply;
    int heldAfter, movingAfter;  // on the frame of the change
  };
  const Change changes[] = {
      {"a held block moves", [](World& w) { w.casters[1].world = at(21.0f); }, 2, 2},
      {"a held block goes", [](World& w) { w.casters.erase(w.casters.begin()); }, 2, 1},
      {"the light's box moves", [](World& w) { w.box = at(64.0f); }, 3, 1},
      {"a block leaves the box", [](World& w) { w.casters[2].inBox = false; }, 2, 1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    ShadowCasterCache cache;
    World w;
    for (int f = 0; f <= kSettle; ++f) w.frame(cache);
    ASSERT_EQ(w.count(&ShadowCaster::held), 3);
    c.apply(w);
    EXPECT_TRUE(w.frame(cache));
    EXPECT_EQ(w.count(&ShadowCaster::held), c.heldAfter);
    EXPECT_EQ(w.count(&ShadowCaster::moving), c.movingAfter);
    EXPECT_FALSE(w.frame(cache)) << "and then it stands again";
  }
}

TEST(ShadowCasterCache, ANewCasterIsDrawnOverTheMapUntilItSettles) {
  ShadowCasterCache cache;
  World w;
  for (int f = 0; f <= kSettle; ++f) w.frame(cache);
  w.casters.push_back({MeshId(1), at(40.0f), true});
  w.casters.push_back({MeshId(3), at(90.0f), false});  // out of the box: never drawn
  for (int f = 0; f < kSettle; ++f) {
    EXPECT_FALSE(w.frame(cache)) << "frame " << f;
    EXPECT_EQ(w.count(&ShadowCaster::moving), 2) << "the ball and the new block";
  }
  EXPECT_TRUE(w.frame(cache));
  EXPECT_EQ(w.count(&ShadowCaster::held), 4);
  EXPECT_EQ(w.count(&ShadowCaster::moving), 1);
  cache.reset();
  EXPECT_TRUE(w.frame(cache)) << "forgotten: drawn again";
  EXPECT_EQ(w.count(&ShadowCaster::held), 0);
}

}  // namespace
}  // namespace gr
