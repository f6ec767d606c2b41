// render_assets_test.cpp -- the game's render data loads, covers what the game asks
// for, and bad files and bad scene references fail with file, path and cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/material_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_template.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_registration.h"
#include "platform/render/sky_material.h"
#include "test_engine.h"

namespace gr {
namespace {

TEST(RenderContent, LoadsEverySkyMaterialAndEffectTheGameUses) {
  auto assets = RenderAssets::forContent(GEMROLL_CONTENT_DIR);
  ASSERT_EQ(assets->error(), "");
  // An assertion, because the other tests rely on the count: they walk indices 0 to 7 and use 8 as
  // the first index that does not exist.
  ASSERT_EQ(assets->skies.size(), 8u);
  for (const char* name : {"Floor",      "Stone",    "TNT",    "Glass",    "Destroyer", "Destroyemy", "TeleBlock",
                           "GoalClosed", "GoalOpen", "GemRed", "GemBlue",  "GoldGem",   "Matrix",     "Billiard",
                           "Soccer",     "Beach",    "Eye",    "WoodBall", "Die",       "Penguin",    "Chicken"})
    EXPECT_TRUE(assets->materials.find(name)) << name;
  for (const char* name : {"Consume", "TNT", "Teleport", "Gem", "Glass", "Destroy", "CollectGem", "Jump", "Fireworks",
                           "GoalClosedGlow", "GoalOpenGlow", "Death", "GoldGlow"})
    EXPECT_TRUE(assets->particles.find(name)) << name;
  EXPECT_TRUE(assets->particles.find("GoalOpenGlow")->loop);
  EXPECT_FALSE(assets->particles.find("TNT")->loop);
  // A material that extends another takes over the fields it does not set, so equal shininess
  // shows that inheritance was resolved on load.
  EXPECT_EQ(assets->materials.find("GemBlue")->shininess, assets->materials.find("GemRed")->shininess) << "extends";
}

TEST(RenderContent, EightSkiesLookAndLightDifferently) {
  auto assets = RenderAssets::forContent(GEMROLL_CONTENT_DIR);
  // Straight up, just above the horizon and straight down. The middle one is only about 0.995
  // long, which is why each is normalised where it is used.
  const Vec3 probes[] = {{0, 1, 0}, {0.7f, 0.1f, 0.7f}, {0, -1, 0}};
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) {
      // Colour distance summed over the three probes for each of the 28 pairs. Two skies may match
      // in one direction as long as they differ enough in the others.
      float diff = 0.0f;
      for (Vec3 d : probes)
        diff += glm::length(
            Vec3(assets->skies.at(a)->gradient(glm::normalize(d)) - assets->skies.at(b)->gradient(glm::normalize(d))));
      EXPECT_GT(diff, 0.05f) << "skies " << a << " and " << b << " look alike";
    }
  // Rec. 709 luminance: the weights add up to 1, so white gives 1, while pure blue gives only
  // 0.0722.
  const auto lum = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  const EnvironmentLighting day = computeEnvironmentLighting(*assets->skies.find("Day"));
  const EnvironmentLighting night = computeEnvironmentLighting(*assets->skies.find("Night"));
  EXPECT_GT(lum(day.skyAmbient), 4.0f * lum(night.skyAmbient));
  EXPECT_GT(day.skyAmbient.b, day.skyAmbient.r) << "a blue sky lights from above in blue";
}

// The loaders take a path, not text, so each faulty document is first written to a real file.
class BadRenderFile : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    // The process id keeps test processes that run at the same time out of each other's files.
    // Within one process each write replaces bad.json, so a file must be loaded before the next
    // one is written.
    const auto dir = std::filesystem::temp_directory_path() / ("gr_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "bad.json").string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // path reaches a loader.
    std::ofstream(path) << text;
    return path;
  }
};

// A faulty document and the part of the message that must name its fault. Only a part is compared,
// so the rest of the wording may change freely.
struct BadCase {
  const char* json;
  const char* expected;  // part of the message
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << "error mentions " << c.expected; }
};

// WithParamInterface instead of TestWithParam, because BadRenderFile already derives from Test and
// a second Test base would make the class ambiguous.
class BadMaterialFile : public BadRenderFile, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadMaterialFile, NamesFilePathAndCause) {
  const std::string path = write(GetParam().json);
  MaterialLibrary lib;
  const std::string error = lib.loadFile(path);
  // The path is checked apart from the cause, as it differs from run to run and cannot stand in
  // the table.
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each row has one fault. Most messages locate it by a path through the document, such as
// /materials/A/pattern. The stray comma in the last row stops the parser itself, before there is
// any document to point into, and the two materials extending each other must end in an error, not
// in an endless lookup.
INSTANTIATE_TEST_SUITE_P(
    Materials, BadMaterialFile,
    ::testing::Values(BadCase{R"({"materials": {"A": {"baseColor": "#12"}}})",
                              "/materials/A/baseColor: expected a colour"},
                      BadCase{R"({"materials": {"A": {"pattern": "plaid"}}})", "/materials/A/pattern: unknown pattern"},
                      BadCase{R"({"materials": {"A": {"shinyness": 3}}})", "/materials/A/shinyness: unknown field"},
                      BadCase{R"({"materials": {"A": {"extends": "B"}, "B": {"extends": "A"}}})", "in a circle"},
                      BadCase{R"({"materials": {"A": {"extends": "Nope"}}})", "no material named \"Nope\""},
                      BadCase{R"({"materials": {"A": {"text": "TOO LONG"}}})", "at most 4 letters"},
                      BadCase{R"({"materials": [1, 2]})", "/materials: expected an object"},
                      BadCase{R"({"materials": {"A": {}},})", "parse error"}));

TEST_F(BadRenderFile, SkyAndEffectFilesNameTheirFaults) {
  SkyLibrary skies;
  // Entries are counted from 0, so the second use of the name is the one reported, as /skies/1.
  std::string e = skies.loadFile(write(R"({"skies": [{"name": "A"}, {"name": "A"}]})"));
  EXPECT_NE(e.find("/skies/1/name: \"A\" used twice"), std::string::npos) << e;
  // A zero vector cannot be normalised and so gives no direction.
  e = skies.loadFile(write(R"({"skies": [{"name": "A", "sunDirection": [0, 0, 0]}]})"));
  EXPECT_NE(e.find("/skies/0/sunDirection: must not be zero"), std::string::npos) << e;
  ParticleLibrary fx;
  // This effect has a lifetime but nothing that emits. The two cases after it include a rate,
  // which gets them past this check to the fault they are about.
  e = fx.loadFile(write(R"({"effects": {"Puff": {"lifetime": [1, 2]}}})"));
  EXPECT_NE(e.find("/effects/Puff: an effect needs"), std::string::npos) << e;
  e = fx.loadFile(write(R"({"effects": {"Puff": {"rate": 5, "shape": "donut"}}})"));
  EXPECT_NE(e.find("/effects/Puff/shape: unknown value \"donut\""), std::string::npos) << e;
  // A range is written lowest first; 2 to 1 is refused, not swapped.
  e = fx.loadFile(write(R"({"effects": {"Puff": {"rate": 5, "lifetime": [2, 1]}}})"));
  EXPECT_NE(e.find("/effects/Puff/lifetime"), std::string::npos) << e;
  e = MaterialLibrary().loadFile("/no/such/materials.json");
  EXPECT_NE(e.find("/no/such/materials.json: cannot open"), std::string::npos) << e;
}

TEST(RenderSceneFields, UnknownAssetNamesFailTheSceneLoad) {
  registerRenderComponents();
  test::TestEngine t;
  // A failed load is reported through the Result: it tests false and its message names the cause.
  // The four loads share one engine, so the last also shows that earlier failures do not spoil a
  // good scene.
  Result r = t.loadSceneText(R"({"objects": [
    {"name": "Block", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Unobtainium"}]}]})");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("no material named \"Unobtainium\""), std::string::npos) << r.message();
  EXPECT_NE(r.message().find("material"), std::string::npos);
  // The sky field takes an index, as here, or a name, as in the last scene. With 8 skies the
  // indices end at 7, so 8 is the first one refused.
  r = t.loadSceneText(R"({"objects": [{"name": "S", "components": [{"type": "RenderSettings", "sky": 8}]}]})");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("no sky with index 8"), std::string::npos) << r.message();
  r = t.loadSceneText(R"({"objects": [{"name": "B", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]}]})");
  ASSERT_FALSE(r);
  EXPECT_NE(r.message().find("no mesh named \"teapot\""), std::string::npos) << r.message();
  r = t.loadSceneText(R"({"objects": [
    {"name": "Block", "components": [{"type": "MeshRenderer", "mesh": "gem", "material": "GemRed"}]},
    {"name": "Sky", "components": [{"type": "RenderSettings", "sky": "Dusk"}]}]})");
  ASSERT_TRUE(r) << r.message();
  auto* block = t->find("Block")->getComponent<MeshRenderer>();
  // The name in the scene has become a pointer to the material itself by the time the load
  // returns.
  EXPECT_EQ(block->material.material->name, "GemRed");
}

}  // namespace
}  // namespace gr
