// The kept-alive object: the first Singleton survives scene loads, every later one
// removes its own object when it is created.
#include <gtest/gtest.h>

#include "menus/menus_components.h"
#include "menus/singleton.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "test_engine.h"

namespace game::test {
namespace {

// Loads a scene with a keeper object, then loads scenes that bring a second keeper, and checks
// which objects are left. The first Singleton moves its object to the persistent scene and is
// published as Singleton::instance; later ones take their own object away with its children and
// leave the rest of their scene alone. Handles and counts by name tell the survivor from a fresh
// copy.
constexpr const char* kHome = R"({"objects": [
  {"name": "Kept", "components": [{"type": "Singleton"}], "children": [{"name": "Fade Screen"}]},
  {"name": "Backdrop", "components": [{"type": "AwakeProbe"}]}
]})";

// The keeper has a different name here, so its removal shows that the rule goes by the component
// and not by the object's name.
constexpr const char* kOtherKeeper = R"({"objects": [
  {"name": "Another Keeper", "components": [{"type": "Singleton"}]},
  {"name": "Level Floor"}
]})";

// Tells whether the objects beside the keeper were brought to life.
class AwakeProbe : public gr::Component {
 public:
  bool awoken = false;

 protected:
  void awake() override { awoken = true; }
};

// Goes through all the engine's objects and skips those already marked as destroyed.
int objectsNamed(gr::test::TestEngine& t, const std::string& name) {
  int n = 0;
  t->forEachObject([&](gr::GameObject& o) { n += o.name() == name && !o.destroyed() ? 1 : 0; });
  return n;
}

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerMenusComponents();
    gr::registerComponent<AwakeProbe>("AwakeProbe");
    ASSERT_TRUE(t.loadSceneText(kHome, "Home"));
    t.step();
    // The handle turns false once the object is gone, so later checks can test the survival of
    // this very object and not of a namesake.
    kept = gr::Handle<gr::GameObject>(t->find("Kept"));
    ASSERT_TRUE(kept);
  }
  gr::test::TestEngine t;
  gr::Handle<gr::GameObject> kept;
};

TEST_F(SingletonTest, TheFirstKeeperMovesToTheKeptScene) {
  EXPECT_EQ(kept->scene(), &t->scenes().persistentScene());
  EXPECT_EQ(Singleton::instance.get(), kept->getComponent<Singleton>());
  EXPECT_TRUE(t->find("Backdrop")->getComponent<AwakeProbe>()->awoken) << "the scene's other objects must still start";
}

TEST_F(SingletonTest, ReloadingItsSceneRemovesTheFreshCopy) {
  ASSERT_TRUE(t.loadSceneText(kHome, "Home"));
  EXPECT_EQ(t->findObjectsOfType<Singleton>().size(), 1u) << "the fresh copy must not be found while it goes";
  t.step();
  EXPECT_TRUE(kept);
  EXPECT_EQ(objectsNamed(t, "Kept"), 1);
  EXPECT_EQ(objectsNamed(t, "Fade Screen"), 1);
  // The old backdrop left with its scene and the new one stays: only the keeper's copy is removed.
  EXPECT_EQ(objectsNamed(t, "Backdrop"), 1);
  EXPECT_EQ(Singleton::instance.get(), kept->getComponent<Singleton>());
}

TEST_F(SingletonTest, AnyOtherKeeperRemovesItselfToo) {
  ASSERT_TRUE(t.loadSceneText(kOtherKeeper, "Level"));
  t.step();
  EXPECT_EQ(objectsNamed(t, "Another Keeper"), 0);
  EXPECT_EQ(objectsNamed(t, "Level Floor"), 1);
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace game::test
