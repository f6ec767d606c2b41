// Scenes and templates from data: fields, references, copies, and refused files.
#include <gtest/gtest.h>

#include "probe_components.h"
#include "process_temp_dir.h"
#include "test_engine.h"

namespace gr::test {
namespace {

// Loads scenes and templates from JSON and inspects the objects that come out, then feeds in
// broken input and inspects the message. The fixture adds one template, Spark, whose Probe refers
// to its own child, so copies can show whether inner references follow the copy. Refused scenes
// run as a table of parameters against an open scene that must survive. Faults in nested templates
// need real files, so that test writes its own content folder. The last tests cover oversized
// input and the list of scenes.
class SceneDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbe();
    // The target "Glow" is a path inside the template, so each copy must look it up among its own
    // children. The tag, the label and the count of 2 are what later tests expect to find kept or
    // changed.
    t.addTemplate("Spark", R"({"name": "Spark", "tag": "Gem", "components": [{"type": "Probe", "label": "spark",
      "target": "Glow", "count": 2}], "children": [{"name": "Glow", "position": [0, 1, 0]}]})");
  }
  TestEngine t;
};

TEST_F(SceneDataTest, FieldsAndReferencesReachComponents) {
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    // comments are allowed
    {"name": "Ball", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Probe", "label": "ball", "speed": 2.5, "numbers": [1, 2, 3],
                     "target": "Ball/Target", "peer": "Other", "spawn": "Spark"}],
     "children": [{"name": "Target"}]},
    {"name": "Other", "components": [{"type": "Probe"}]}
  ]})"));
  GameObject* ball = t->findWithTag("Player");
  ASSERT_NE(ball, nullptr);
  auto* p = ball->getComponent<Probe>();
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  // "Ball/Target" is a path from the top of the scene, through the parent, to the child.
  EXPECT_EQ(p->target.get(), &ball->transform().child(0)->gameObject());
  // The data names an object, but peer is a handle to a Probe, so loading has to find that
  // component on the object.
  EXPECT_EQ(p->peer.get(), t->find("Other")->getComponent<Probe>());
  EXPECT_EQ(p->spawn.name, "Spark");
  EXPECT_EQ(ball->layer(), 3);
  // A turn of 90 degrees about y points forward along +x. The tolerance is there because the
  // rotation goes through rounded floats.
  EXPECT_NEAR(ball->transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(SceneDataTest, TemplateCopiesAreDeepAndIndependent) {
  t.emptyScene();
  GameObject* a = t->instantiate("Spark", {1, 0, 0}, identityQuat());
  GameObject* b = t->instantiate("Spark", {5, 0, 0}, identityQuat());
  ASSERT_TRUE(a && b);
  auto* pa = a->getComponent<Probe>();
  auto* pb = b->getComponent<Probe>();
  EXPECT_EQ(pa->target.get(), &a->transform().child(0)->gameObject());  // its own child
  EXPECT_EQ(pb->target.get(), &b->transform().child(0)->gameObject());
  // Glow sits at x 0 under its parent, so its world x is the 5 given to the copy.
  EXPECT_FLOAT_EQ(b->transform().child(0)->position().x, 5.0f);
  // A copy of a live object takes its current values and remaps inner references.
  pa->count = 7;
  GameObject* c = t->instantiate(*a, {9, 0, 0}, identityQuat());
  auto* pc = c->getComponent<Probe>();
  EXPECT_EQ(pc->count, 7);
  EXPECT_EQ(pc->target.get(), &c->transform().child(0)->gameObject());
  EXPECT_EQ(c->tag(), "Gem");
}

TEST_F(SceneDataTest, TemplateOverridesInAScene) {
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"template": "Spark", "name": "Big Spark", "position": [0, 3, 0],
     "components": [{"type": "Probe", "count": 9}],
     "overrides": {"Glow": {"active": false}}}
  ]})"));
  GameObject* s = t->find("Big Spark");
  ASSERT_NE(s, nullptr);
  // A Probe entry in the scene changes the template's Probe and does not add a second one: count
  // becomes 9, while label, which the scene leaves out, stays "spark".
  EXPECT_EQ(s->getComponents<Probe>().size(), 1u);
  EXPECT_EQ(s->getComponent<Probe>()->count, 9);
  EXPECT_EQ(s->getComponent<Probe>()->label, "spark");
  // Overrides reach a child by its name, here to switch Glow off.
  EXPECT_FALSE(s->transform().child(0)->gameObject().activeSelf());
}

TEST_F(SceneDataTest, SafeReferencesReadNullAfterDestroy) {
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B", "components": [{"type": "Probe"}]}
  ]})"));
  auto* a = t->find("A")->getComponent<Probe>();
  t->destroy(*t->find("B"));
  t.step();
  // The reference was bound to B during the load. Once B goes at the end of the step, it reads as
  // null and does not dangle.
  EXPECT_FALSE(a->peer);
  EXPECT_EQ(a->peer.get(), nullptr);
}

struct BadScene {
  const char* name;
  const char* json;
  const char* message;  // part of the error
  // GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
  // struct would be shown as raw bytes.
  friend void PrintTo(const BadScene& c, std::ostream* os) { *os << "error mentions " << c.message; }
};

class RefusedScenes : public ::testing::TestWithParam<BadScene> {};

TEST_P(RefusedScenes, NameFilePlaceAndCauseAndLeaveTheOpenScene) {
  registerProbe();
  TestEngine t;
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [{"name": "Keep"}]})", "Good"));
  Result r = t.loadSceneText(GetParam().json, "Broken");
  ASSERT_FALSE(r);
  // The name passed to loadSceneText comes back as a file name in the message.
  EXPECT_NE(r.message().find("Broken.json"), std::string::npos) << r.message();
  EXPECT_NE(r.message().find(GetParam().message), std::string::npos) << r.message();
  // The failed load must neither close the open scene nor replace a part of it.
  EXPECT_EQ(t->scenes().activeSceneName(), "Good");
  EXPECT_NE(t->find("Keep"), nullptr);
}

// The last argument names each test after the case's first field, so those names must be unique
// and hold only letters and digits. Three cases test number ranges: 1e999 is too big for a double
// and is reported at column 31, where the number begins; 1e300 fits a double but not a float;
// 99999999999 is past 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Core, RefusedScenes,
    ::testing::Values(
        BadScene{"BadJson", R"({"objects": [ {"name": "A",, } ]})", ":1:"},
        BadScene{"UnknownComponent", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                 "objects[0].components[0]: unknown component type \"Nope\""},
        BadScene{"UnknownField", R"({"objects": [{"components": [{"type": "Probe", "colour": 1}]}]})",
                 "Probe has no field \"colour\""},
        BadScene{"WrongType", R"({"objects": [{"components": [{"type": "Probe", "count": "many"}]}]})",
                 "objects[0].components[0].count: expected a number"},
        BadScene{"Dangling", R"({"objects": [{"components": [{"type": "Probe", "target": "Nowhere"}]}]})",
                 "no object at the path \"Nowhere\""},
        BadScene{"UnknownTemplate", R"({"objects": [{"template": "Missing"}]})", "no template named \"Missing\""},
        BadScene{"UnknownKey", R"({"objects": [{"nmae": "A"}]})", "unknown key \"nmae\""},
        BadScene{"NotAScene", R"([1, 2])", "a scene file holds"},
        BadScene{"TooBigForADouble", R"({"objects": [{"position": [0, 1e999, 0]}]})",
                 ":1:31: bad JSON: number overflow parsing '1e999'"},
        BadScene{"ScaleBeyondAFloat", R"({"objects": [{"scale": 1e300}]})",
                 "objects[0].scale: number out of range: 1e+300"},
        BadScene{"WholeNumberBeyondInt", R"({"objects": [{"components": [{"type": "Probe", "count": 99999999999}]}]})",
                 "count: whole number out of range: 99999999999"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fault deep in templates that use templates is named by the file it is in and its
// JSON path, the files relative to the content folder, each named once.
TEST(NestedRefusals, NameTheInnermostFileRelativeToTheContentFolder) {
  registerProbe();
  const std::filesystem::path content = freshProcessTempDir("gemroll-nested-refusal-");
  // The cases are a wrong value in Inner, a template that Outer names but that does not exist, and
  // an Inner cut off after 9 characters. The last is reported at column 10, just past the end,
  // with the place in Outer that asked for Inner put in front.
  const struct {
    const char* inner;     // templates/Nest/Inner.json
    const char* outer;     // templates/Nest/Outer.json, which the scene copies
    const char* expected;  // the whole message, or its start when it ends with "..."
  } cases[] = {
      {R"({"components": [{"type": "Probe", "count": "many"}]})", R"({"children": [{"template": "Nest/Inner"}]})",
       "templates/Nest/Inner.json: components[0].count: expected a number, found a string"},
      {"{}", R"({"children": [{"template": "Nest/Gone"}]})",
       "templates/Nest/Outer.json: children[0]: no template named \"Nest/Gone\" (templates/Nest/Gone.json)"},
      {R"({"name": )", R"({"children": [{"template": "Nest/Inner"}]})",
       "templates/Nest/Outer.json: children[0]: templates/Nest/Inner.json:1:10: bad JSON: ..."},
  };
  for (const auto& c : cases) {
    // The cases share the checks below, so a failure needs this to tell which one it came from.
    SCOPED_TRACE(c.expected);
    writeTextFile(content / "templates/Nest/Inner.json", c.inner);
    writeTextFile(content / "templates/Nest/Outer.json", c.outer);
    writeTextFile(content / "scenes/Nested.json", R"({"objects": [{"template": "Nest/Outer"}]})");
    TestEngine t(content.string());  // a fresh template cache
    const Result r = t->scenes().loadScene((content / "scenes/Nested.json").string());
    ASSERT_FALSE(r);
    const std::string expected = c.expected;
    // The size is tested first because size() - 3 is unsigned and would wrap round on a shorter
    // string. Only text before the dots is compared, which leaves the wording of the JSON fault
    // open.
    if (expected.size() > 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
      EXPECT_EQ(r.message().substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3));
    else
      EXPECT_EQ(r.message(), expected);
    // The exact comparisons would already catch an absolute path; this also covers the case whose
    // ending is left open.
    EXPECT_EQ(r.message().find(content.string()), std::string::npos) << r.message();
  }
}

// Hostile sizes: refused with a short message, without deep recursion or a flood of objects.
TEST(HostileScenes, DeepNestingFanOutAndLongValuesAreRefusedBriefly) {
  registerProbe();
  TestEngine t;
  // Far past the limit of 64 levels. Code that called itself once per bracket could use up the
  // stack before it returned any message.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string longText(5000, 'x');
  // Eight generations of ten copies each: 10^8 objects if nothing stopped it.
  t.addTemplate("Fan8", R"({"name": "leaf"})");
  // Fan7 holds ten copies of Fan8, Fan6 ten of Fan7, and so on up to Fan0, which the scene asks
  // for. Nine tiny templates thus stand for 10^8 leaves, and the limit of 20000 must stop the load
  // on the way.
  for (int g = 7; g >= 0; --g) {
    const std::string child = R"({"template": "Fan)" + std::to_string(g + 1) + R"("})";
    std::string kids = child;
    // kids already holds one child, so nine more make ten.
    for (int i = 1; i < 10; ++i) kids += ", " + child;
    t.addTemplate("Fan" + std::to_string(g), R"({"children": [)" + kids + "]}");
  }
  const struct {
    std::string json, message;
  } cases[] = {
      {R"({"objects": [{"tag": )" + deep + "}]}", "nested deeper than 64 levels"},
      {R"({"objects": [{"template": "Fan0"}]})", "more than 20000 objects in one scene"},
      {R"({"objects": [{"components": [{"type": "Probe", "count": [")" + longText + R"("]}]}]})",
       "expected a number, found an array"},
      {R"({"objects": [{"position": [")" + longText + R"(", 1, 2]}]})", "found [\"xxx"},
  };
  for (const auto& c : cases) {
    Result r = t.loadSceneText(c.json, "Hostile");
    ASSERT_FALSE(r);
    EXPECT_NE(r.message().find(c.message), std::string::npos) << r.message();
    // Both the 5000-character text and the 100000 brackets must be left out or cut short, or the
    // message would grow with the input.
    EXPECT_LT(r.message().size(), 200u) << r.message();
  }
}

TEST(SceneList, NamesPositionsAndUnbuiltScenes) {
  TestEngine t;
  // Names come from the last part of each path, without folder or extension, and may hold spaces,
  // apostrophes and other signs.
  t->scenes().setCatalogue({"scenes/start.json", "scenes/levels/It's Raining.json", "scenes/levels/=).json"});
  EXPECT_EQ(t->scenes().sceneCount(), 3);
  EXPECT_EQ(SceneManager::nameFromPath(t->scenes().scenePathByIndex(1)), "It's Raining");
  EXPECT_EQ(t->scenes().indexOfName("=)"), 2);
  // Valid indexes run from 0 to 2; one past the end gives an empty path.
  EXPECT_EQ(t->scenes().scenePathByIndex(3), "");
  // Being listed is not enough to load: indexOfName finds this scene, yet loadScene refuses it
  // with a message of its own.
  Result r = t->scenes().loadScene("=)");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("is not built yet"), std::string::npos) << r.message();
}

}  // namespace
}  // namespace gr::test
