// level_fixture.cpp -- the test level and the engine it runs in.
#include "level_fixture.h"

#include <algorithm>
#include <filesystem>

#include "modules.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"
#include "process_temp_dir.h"

namespace fs = std::filesystem;

namespace game::test {
namespace {

// A particle effect of the game's own, on the root of a template as the pool wants it.
constexpr const char* kEffectTemplate = R"({"name": "Test Effect", "components": [
  {"type": "ParticleSystem", "effect": "Gem", "playOnAwake": true}]})";

// The fade is kept to 0.1 s, about 6 frames, and its event sits at the very end of the clip. The
// event calls OnfadeComplete by name, so that spelling must match the method. Both fades can start
// from any state, so a trigger does not depend on what played before.
constexpr const char* kKeeper = R"(
  {"name": "Keeper", "components": [
     {"type": "Singleton"},
     {"type": "SettingsController"},
     {"type": "Animator", "controller": {
        "parameters": {"FadeOut": "trigger", "FadeIn": "trigger"},
        "start": "Clear",
        "clips": {"Clear": {"length": 0.1}, "FadeIn": {"length": 0.1},
                  "FadeOut": {"length": 0.1, "events": [{"time": 0.1, "method": "OnfadeComplete"}]}},
        "transitions": [{"from": "any", "to": "FadeOut", "trigger": "FadeOut"},
                        {"from": "any", "to": "FadeIn", "trigger": "FadeIn"}]}},
     {"type": "LevelChanger", "titleText": "Keeper/Title", "animator": "Keeper"},
     {"type": "Ads"}],
   "children": [{"name": "Title", "components": [{"type": "Text"}]}]})";

constexpr const char* kSystems = R"(
  {"name": "Systems", "components": [
     {"type": "Timer"}, {"type": "Scoring"},
     {"type": "ParticleHolder", "effects": ["Test Effect", "Test Effect", "Test Effect", "Test Effect",
                                             "Test Effect", "Test Effect", "Test Effect", "Test Effect"]}]},
  {"name": "Main Camera", "position": [0, 15, 0], "components": [
     {"type": "MusicAndSkybox", "skyboxes": [0, 1, 2, 3, 4, 5, 6, 7]},
     {"type": "AudioSource"}, {"type": "Camera"}, {"type": "CameraController"}]},
  {"name": "Floor", "tag": "Plane", "position": [0, -0.5, 0], "scale": [20, 1, 20],
   "components": [{"type": "BoxCollider"}]},
  {"name": "Bottom Plane", "position": [0, -5, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [80, 1, 80]},
     {"type": "PlaneDetector", "isBottom": true}, {"type": "MeshRenderer"}],
   "children": [{"name": "Below", "components": [{"type": "MeshRenderer"}]}]},
  {"name": "Counter", "components": [
     {"type": "GemCounter"}, {"type": "Text"},
     {"type": "Animator", "controller": {"parameters": {"Collect": "trigger"}, "start": "Idle",
        "clips": {"Idle": {"length": 0.1}, "Pop": {"length": 0.1}},
        "transitions": [{"from": "any", "to": "Pop", "trigger": "Collect", "canRestart": true}]}}]},
  {"name": "Controls", "tag": "Controls", "components": [
     {"type": "Animator", "controller": {"parameters": {"FadeController": "bool"}, "start": "Shown",
        "clips": {"Shown": {"length": 0.1}, "Faded": {"length": 0.1}},
        "transitions": [{"from": "Shown", "to": "Faded", "when": {"FadeController": true}}]}}],
   "children": [
     {"name": "Pause", "components": [{"type": "TouchButton", "buttonName": "Fire1"}]},
     {"name": "Jump", "components": [{"type": "TouchButton", "buttonName": "Jump"}]},
     {"name": "Joystick", "components": [{"type": "TouchJoystick"}]}]})";

// std::to_string writes six decimals, so 0.5 becomes 0.500000, which is valid JSON; anything finer
// is rounded away.
std::string vec(gr::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// Builds the ball either from the template "Level/Ball", where only the position is set and
// `ballFields` has no effect, or from the components listed here.
std::string ballObject(const LevelOptions& o) {
  if (o.levelBall)
    return R"(
  {"template": "Level/Ball", "position": )" +
           vec(o.ballStart) + "}";
  // The trigger capsule's height is twice its radius, so it is a sphere that reaches 0.05 beyond
  // the solid one. `ballFields` is placed after the type with a comma added, so it must hold plain
  // JSON members without a leading comma.
  return R"(
  {"name": "Ball", "tag": "Player", "position": )" +
         vec(o.ballStart) + R"(, "components": [
     {"type": "Rigidbody"},
     {"type": "SphereCollider", "radius": 0.5},
     {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.55, "height": 1.1},
     {"type": "Ball")" +
         (o.ballFields.empty() ? "" : ", " + o.ballFields) + R"(},
     {"type": "BallUserControl"}, {"type": "HelperMode"}, {"type": "BumpSounds"}, {"type": "CameraShake"},
     {"type": "AudioSource"}],
   "children": [{"name": "Camera Target", "tag": "CameraTarget"}]})";
}

// The goal stands at x = 6, away from the gem row at x = 0, so collecting gems does not touch it.
std::string goalObject(const LevelOptions& o) {
  return std::string(R"(
  {"name": "Goal", "tag": "Goal", "position": [6, 0.5, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true},
     {"type": "Goal", "isEasyLevel": )") +
         (o.easy ? "true" : "false") + R"(, "fireworks": "Test Effect", "winParticle": "Test Effect",
      "currentParticle": "Test Effect"},
     {"type": "AudioSource"}]})";
}

// Each object brings its own leading comma, so no gems and no gold gem give an empty string and
// the level stays valid JSON. Names count from 1 and z is 4 + 2 * i: Gem 1 is at 4, Gem 3 at 8. A
// fourth gem would already sit on the floor's edge at z = 10.
std::string gemObjects(const LevelOptions& o) {
  std::string out;
  for (int i = 0; i < o.gems; ++i)
    out += R"(,
  {"name": "Gem )" +
           std::to_string(i + 1) + R"(", "tag": "Gem", "position": [0, 0.5, )" + std::to_string(4 + 2 * i) +
           R"(], "components": [
     {"type": "SphereCollider", "isTrigger": true, "radius": 0.4}, {"type": "Collect"}],
   "children": [{"name": "Sound", "components": [{"type": "AudioSource"}]}]})";
  // Placed off the gem row, so that taking it does not take a normal gem along. The glow starts
  // inactive and is named by its path below the gem.
  if (o.goldGem)
    out += R"(,
  {"name": "Gold Gem", "tag": "GoldGem", "position": [-4, 0.5, 4], "components": [
     {"type": "SphereCollider", "isTrigger": true, "radius": 0.4},
     {"type": "Collect", "goldParticle": "Gold Gem/Glow"}],
   "children": [{"name": "Sound", "components": [{"type": "AudioSource"}]},
                {"name": "Glow", "active": false}]})";
  return out;
}

// A content folder of our own, for this process: the game's assets linked in, the
// scenes written here.
fs::path makeContentDir() {
  const fs::path dir = gr::test::freshProcessTempDir("gemroll-level-test-");
  fs::create_directories(dir / "scenes");
  // The scenes folder must not be linked: loadLevel writes scene files, and through a link it
  // would overwrite the game's own.
  for (const auto& e : fs::directory_iterator(GEMROLL_CONTENT_DIR))
    if (e.path().filename() != "scenes" && !fs::exists(dir / e.path().filename()))
      fs::create_directory_symlink(e.path(), dir / e.path().filename());
  // Each overlay holds a single marker object, enough for the scene to open and for sceneOpen to
  // see it, without the real menus' components.
  for (const char* overlay : {"Awards", "Confirm Reward Video", "Pause Menu"})
    gr::test::writeTextFile(dir / "scenes" / "menus" / (std::string(overlay) + ".json"),
                            std::string(R"({"objects": [{"name": ")") + overlay + R"( Marker"}]})");
  return dir;
}

// Throws when nothing is found, so that the accessors can return references and a missing
// component fails the test with its name instead of a null access.
template <class T>
T& single(gr::Engine& engine, const char* what) {
  T* found = engine.findObjectOfType<T>();
  if (!found) throw std::runtime_error(std::string("the test level has no ") + what);
  return *found;
}

}  // namespace

int RecordingAds::count(const std::string& placementId) const {
  return static_cast<int>(std::count(shown.begin(), shown.end(), placementId));
}

// The folder is made once per process and shared by its tests, so a scene file keeps the level of
// an earlier test until loadLevel writes it again.
std::string LevelTest::contentDir() {
  static const fs::path dir = makeContentDir();
  return dir.string();
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty in-memory store
// and no recorded ads. Component types and services are in place before the first level is loaded
// from text.
LevelTest::LevelTest() : prefs_(gr::PrefsStore::openInMemory()), test_(contentDir()) {
  gr::app::registerAllComponents();
  engine().setService<gr::PrefsStore>(prefs_.get());
  engine().setService<gr::AdsService>(&adsSdk_);
  engine().addSubsystem<gr::InputRegistry>();
  engine().addSubsystem<gr::Physics>(engine());
  // Read from the game's own folder, since the scenes folder is not linked into the test's.
  // Failures throw here because ASSERT macros cannot be used in a constructor.
  if (gr::Result r = engine().scenes().loadCatalogue(std::string(GEMROLL_CONTENT_DIR) + "/scenes/catalogue.json"); !r)
    throw std::runtime_error(r.message());
  test_.addTemplate("Test Effect", kEffectTemplate);
  source_ = input().newSource();
}

LevelTest::~LevelTest() = default;

// Writes the level into the file the catalogue names for the scene and loads it by name. When a
// restart loads the same scene again, it reads this same text and gets a fresh copy of the level.
// A failed ASSERT leaves only this function, not the calling test.
void LevelTest::loadLevel(const LevelOptions& o) {
  const int position = engine().scenes().indexOfName(o.scene);
  ASSERT_GE(position, 0) << o.scene << " is not in the scene list";
  // The first four parts need commas between them; the gems and `extraObjects` must start with
  // their own, as kHazards in the ball loss tests does.
  const std::string text = std::string("{\"objects\": [") + kKeeper + "," + kSystems + "," + ballObject(o) + "," +
                           goalObject(o) + gemObjects(o) + o.extraObjects + "\n]}";
  gr::test::writeTextFile(fs::path(contentDir()) / engine().scenes().scenePathByIndex(position), text);
  const gr::Result r = engine().scenes().loadScene(o.scene);
  ASSERT_TRUE(r) << r.message();
  // Runs the first frame, so tests meet a level that has already started.
  step();
}

// Searches anew on each call, so after a reload it returns the new level's ball. A test that
// follows the old one needs a handle.
Ball& LevelTest::ball() {
  return single<Ball>(engine(), "Ball");
}
BallUserControl& LevelTest::control() {
  return single<BallUserControl>(engine(), "BallUserControl");
}
gr::Rigidbody& LevelTest::body() {
  return *ball().getComponent<gr::Rigidbody>();
}
Goal& LevelTest::goal() {
  return single<Goal>(engine(), "Goal");
}
CameraController& LevelTest::camera() {
  return single<CameraController>(engine(), "CameraController");
}
SettingsController& LevelTest::settings() {
  return single<SettingsController>(engine(), "SettingsController");
}
LevelChanger& LevelTest::levelChanger() {
  return single<LevelChanger>(engine(), "LevelChanger");
}
Ads& LevelTest::ads() {
  return single<Ads>(engine(), "Ads");
}
GemCounter& LevelTest::counter() {
  return single<GemCounter>(engine(), "GemCounter");
}

// Takes a plain name or a path such as "Ball/Camera Target".
gr::GameObject& LevelTest::object(const std::string& name) {
  gr::GameObject* o = engine().find(name);
  if (!o) throw std::runtime_error("the test level has no object \"" + name + "\"");
  return *o;
}

gr::InputRegistry& LevelTest::input() {
  gr::InputRegistry* r = gr::InputRegistry::of(engine());
  if (!r) throw std::runtime_error("no input registry");
  return *r;
}

void LevelTest::setStick(float horizontal, float vertical) {
  input().setAxis(source_, "Horizontal", horizontal);
  input().setAxis(source_, "Vertical", vertical);
}

void LevelTest::pressButton(const std::string& name) {
  input().pressButton(source_, name);
}
void LevelTest::releaseButton(const std::string& name) {
  input().releaseButton(source_, name);
}

// Sets the position and nothing else; a test that needs a certain speed sets the velocity itself.
void LevelTest::placeBall(gr::Vec3 position) {
  ball().transform().setPosition(position);
}

// Nothing rolls: the ball is put at the object's centre, and the frames that follow let physics
// report the contact. Throws if the object is already gone, as a collected gem is.
void LevelTest::rollInto(const std::string& name, int frames) {
  placeBall(object(name).transform().position());
  step(frames);
}

bool LevelTest::sceneOpen(const std::string& name) {
  return test_.engine().scenes().sceneByName(name) != nullptr;
}

// Returns 0 if a fade is already running and `limit` if none began, so a result equal to the limit
// means that no level change started.
int LevelTest::framesUntilFade(int limit) {
  int frames = 0;
  while (!settings().fading && frames < limit) {
    step();
    ++frames;
  }
  return frames;
}

}  // namespace game::test
