// Repeats, tile maps, scatters and components addressed by id, as level files use them.
#include <gtest/gtest.h>

#include "probe_components.h"
#include "test_engine.h"

namespace gr::test {
namespace {

// Each test loads a scene from inline JSON and looks the built objects up by name, so the names a
// pattern generates are also the way to reach its copies. SetUp registers the Probe component
// before adding the Marked template that uses it, and both are in place before a test loads
// anything. The parameterized suite further down feeds scenes that must be refused to an engine of
// its own and checks the file, the place and the cause in the error.
class ScenePatterns : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbe();
    t.addTemplate("Marked", R"({"name": "Marked", "components": [{"type": "Probe", "id": "main", "count": 1},
      {"type": "Probe", "id": "extra", "count": 2}], "children": [{"name": "Tip",
      "components": [{"type": "Probe", "id": "tip", "label": "tip"}]}]})");
  }
  // A missing name records a failure but does not end the test; the far-off position returned then
  // fails the caller's comparison too, instead of a null being dereferenced.
  Vec3 at(const std::string& name) {
    GameObject* o = t->find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform().position() : Vec3(-999.0f);
  }
  TestEngine t;
};

TEST_F(ScenePatterns, RepeatStepsAndNamesEveryCopyAlsoOnAGrid) {
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [
    {"name": "x", "position": [1, 0, 10], "repeat": {"count": 3, "step": [0, 0.5, 2], "name": "Gem {i}"}},
    {"name": "Domino", "position": [0, 0, 0], "children": [
      {"position": [-1, 0, 0], "repeat": [{"count": 2, "step": [2, 0, 0], "first": 0},
                                          {"count": 3, "step": [0, 0, 1], "name": "D {i}.{j}"}]}]}
  ]})"));
  // Names count from 1 while the offset counts from 0: Gem 3 stands at (1, 0, 10) + 2 * (0, 0.5,
  // 2) = (1, 1, 14).
  EXPECT_EQ(at("Gem 1"), Vec3(1, 0, 10));
  EXPECT_EQ(at("Gem 3"), Vec3(1, 1, 14));
  // The pattern's name replaces the object's own in every copy, so no "x" is left.
  EXPECT_EQ(t->find("x"), nullptr);
  // Two repeats in a list multiply: 2 * 3 = 6 children.
  EXPECT_EQ(t->find("Domino")->transform().childCount(), 6u);
  EXPECT_EQ(at("D 0.1"), Vec3(-1, 0, 0));
  // The first repeat starts i at 0 and the second leaves j at its start of 1, so i = 1, j = 3
  // gives x = -1 + 1 * 2 and z = 0 + 2 * 1.
  EXPECT_EQ(at("D 1.3"), Vec3(1, 0, 2));
}

TEST_F(ScenePatterns, TileMapsPlaceTheLegendByRowAndColumn) {
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [{"tiles": {"cell": [2, 3], "origin": [10, 1, 20],
    "rows": ["#.G", " ##", "G  "],
    "legend": {"#": {"name": "Wall {r}-{c}"}, "G": {"template": "Marked", "name": "Gem {n}", "position": [0, 0.5, 0]}}}}
  ]})"));
  EXPECT_EQ(at("Wall 0-0"), Vec3(10, 1, 20));
  // Columns run towards +x and rows towards -z: row 1, column 2 gives x = 10 + 2 * 2 = 14 and z =
  // 20 - 1 * 3 = 17. A space leaves its cell empty.
  EXPECT_EQ(at("Wall 1-2"), Vec3(14, 1, 17));
  EXPECT_EQ(at("Gem 1"), Vec3(14, 1.5f, 20));
  // The legend's position is added to the cell's, hence y = 1 + 0.5. The number follows reading
  // order and skips the walls.
  EXPECT_EQ(at("Gem 2"), Vec3(10, 1.5f, 14));
  EXPECT_EQ(t->find("Gem 2")->getComponent<Probe>()->count, 1);
}

TEST_F(ScenePatterns, ScatterIsSeededSpacedAndInsideItsRing) {
  const char* scene = R"({"objects": [{"name": "Rock", "position": [0, -5, 0],
    "scatter": {"seed": 11, "count": 12, "ring": {"centre": [100, -5, 0], "radius": [10, 20]}, "spacing": 3,
                "height": [-1, 1], "scale": [0.5, 2], "turn": [0, 360], "name": "Rock {i}"}}]})";
  ASSERT_TRUE(t.loadSceneText(scene));
  std::vector<Vec3> first;
  for (int i = 1; i <= 12; ++i) first.push_back(at("Rock " + std::to_string(i)));
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Distance is measured flat, on x and z from the ring's centre at x = 100, z = 0; the small
    // tolerance below absorbs float rounding.
    const float r = glm::length(Vec2(first[i].x - 100.0f, first[i].z));
    EXPECT_GE(r, 10.0f - 1e-3f);
    EXPECT_LE(r, 20.0f + 1e-3f);
    // The height range of -1 to 1 is added to the base of -5.
    EXPECT_GE(first[i].y, -6.0f);
    EXPECT_LE(first[i].y, -4.0f);
    // Comparing only with earlier rocks covers each pair once.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_GE(glm::length(Vec2(first[i].x - first[j].x, first[i].z - first[j].z)), 3.0f);
  }
  ASSERT_TRUE(t.loadSceneText(scene));
  // The same seed must repeat the layout exactly, so no tolerance is given here.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(at("Rock " + std::to_string(i)), first[i - 1]);
}

TEST_F(ScenePatterns, OverridesReachAComponentByItsId) {
  ASSERT_TRUE(t.loadSceneText(R"({"objects": [{"template": "Marked", "name": "M",
    "components": [{"id": "extra", "count": 7}, {"id": "main", "type": "Probe", "label": "m"}],
    "overrides": {"Tip": {"components": [{"id": "tip", "count": 5}]}}}]})"));
  const auto probes = t->find("M")->getComponents<Probe>();
  // Still two probes: an entry whose id matches changes that component instead of adding one.
  ASSERT_EQ(probes.size(), 2u);
  // Only the keys an entry names change: "main" keeps its count of 1 and gains a label. The
  // template's order also holds, though the scene lists "extra" first.
  EXPECT_EQ(probes[0]->count, 1);
  EXPECT_EQ(probes[0]->label, "m");
  EXPECT_EQ(probes[1]->count, 7);
  EXPECT_EQ(t->find("Tip")->getComponent<Probe>()->count, 5);
}

TEST_F(ScenePatterns, AnIncludeBuildsEveryRootPlacesItsAnchorAndTakesOverrides) {
  t.addTemplate(
      "Kit",
      R"({"anchor": "Hero", "objects": [{"name": "Sky", "position": [0, 9, 0], "components": [{"type": "Probe"}]},
    {"name": "Hero", "components": [{"type": "Probe", "id": "brain", "peer": "Sky"}], "children": [{"name": "Eye"}]}]})");
  Result ok = t.loadSceneText(R"({"objects": [{"include": "Kit", "position": [3, 2, 1],
    "overrides": {"Hero": {"components": [{"id": "brain", "count": 4}]}, "Hero/Eye": {"tag": "Gem"}}}]})");
  ASSERT_TRUE(ok) << ok.message();
  EXPECT_EQ(at("Hero"), Vec3(3, 2, 1));
  // The include's position moves the anchor, Hero, alone; the other root stays where its file put
  // it.
  EXPECT_EQ(at("Sky"), Vec3(0, 9, 0));
  auto* brain = t->find("Hero")->getComponent<Probe>();
  EXPECT_EQ(brain->count, 4);
  // The peer is named in one root and found in another, so references work across all the roots of
  // an include.
  EXPECT_EQ(brain->peer.get(), t->find("Sky")->getComponent<Probe>());
  EXPECT_EQ(t->find("Hero/Eye")->tag(), "Gem");
  Result r = t.loadSceneText(R"({"objects": [{"include": "Kit", "overrides": {"Hero/Ear": {}}}]})", "Broken");
  EXPECT_NE(r.message().find("objects[0].overrides.Hero/Ear: the included file has no object"), std::string::npos)
      << r.message();
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores; the message is a fragment of the error, not its whole text.
struct BadPattern {
  const char* name;
  const char* json;
  const char* message;
  friend void PrintTo(const BadPattern& c, std::ostream* os) { *os << "error mentions " << c.message; }
};

class RefusedPatterns : public ::testing::TestWithParam<BadPattern> {};

TEST_P(RefusedPatterns, NameThePlaceAndTheCause) {
  registerProbe();
  TestEngine t;
  // This Marked has neither a component "top" nor any child, which the id and override cases below
  // rely on.
  t.addTemplate("Marked", R"({"name": "Marked", "components": [{"type": "Probe", "id": "main"}]})");
  Result r = t.loadSceneText(GetParam().json, "Broken");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("Broken.json"), std::string::npos) << r.message();
  EXPECT_NE(r.message().find(GetParam().message), std::string::npos) << r.message();
}

// Error paths count copies from 0, unlike generated names, so the first copy is repeat[0]. The
// tight scatter cannot succeed with any seed: the unit square's diagonal is about 1.41, far below
// the spacing of 5.
INSTANTIATE_TEST_SUITE_P(
    Core, RefusedPatterns,
    ::testing::Values(
        BadPattern{"IdMatchesNothing", R"({"objects": [{"template": "Marked", "components": [{"id": "top"}]}]})",
                   "objects[0].components[0]: the template has no component with id \"top\""},
        BadPattern{"IdOnAPlainObject", R"({"objects": [{"components": [{"id": "top", "count": 1}]}]})",
                   "a component needs a \"type\""},
        BadPattern{"RepeatWithoutCount", R"({"objects": [{"repeat": {"step": [1, 0, 0]}}]})",
                   "objects[0].repeat: a repeat needs a \"count\""},
        BadPattern{"RepeatTypo", R"({"objects": [{"repeat": {"count": 2, "stpe": [1, 0, 0]}}]})",
                   "unknown key \"stpe\" in a repeat"},
        BadPattern{"CopyFailsWithItsIndex",
                   R"({"objects": [{"repeat": {"count": 2}, "components": [{"type": "Probe", "count": "x"}]}]})",
                   "objects[0].repeat[0].components[0].count: expected a number"},
        BadPattern{"TileNotInLegend", R"({"objects": [{"tiles": {"rows": ["#", "#X"], "legend": {"#": {}}}}]})",
                   "objects[0].tiles.rows[1]: column 1: \"X\" is not in the legend"},
        BadPattern{"TileMapWithOtherKeys", R"({"objects": [{"name": "A", "tiles": {"rows": [], "legend": {}}}]})",
                   "a tile map holds only \"tiles\""},
        BadPattern{"ScatterWithoutSpace", R"({"objects": [{"scatter": {"count": 3}}]})",
                   "either a \"ring\" or an \"area\""},
        BadPattern{"ScatterTooTight",
                   R"({"objects": [{"scatter": {"count": 9, "spacing": 5, "area": {"min": [0, 0], "max": [1, 1]}}}]})",
                   "cannot place 9 copies"},
        BadPattern{"TwoPatterns", R"({"objects": [{"repeat": {"count": 2}, "scatter": {"count": 2}}]})",
                   "one pattern at most"},
        BadPattern{"PatternInATemplateRoot", R"({"objects": [{"template": "Marked", "repeat": {"count": 2},
                   "overrides": {"Nope": {}}}]})",
                   "objects[0].repeat[0].overrides.Nope: the template has no child"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gr::test
