// menu_fixture.cpp -- the test home, the test level and the engine they run in.
#include "menu_fixture.h"

#include <algorithm>
#include <filesystem>

#include "menus/focus_pause.h"
#include "modules.h"
#include "platform/ads/main_thread_queue.h"
#include "platform/audio/audio_source.h"
#include "platform/gameservices/game_services_settings.h"
#include "platform/input/input_registry.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "process_temp_dir.h"
#include "vocabulary/global_constants.h"

namespace fs = std::filesystem;

namespace game::test {

// Puts together the engine that the menu tests run in, over a private content folder where the
// home scene and the level are short JSON texts and other content is reached through symlinks. The
// constructor registers components, sets the services, adds the subsystems, then loads the
// catalogue and the templates; a test must then open a scene before it looks up objects or taps.
// The folder is made once per process and shared by the fixtures, while the store, the ads and the
// leaderboard belong to one fixture.
struct ServicesStandIns {
  gr::GameServicesSettings settings{.applicationId = "test", .leaderboardHighScoreId = "test-high-score"};
};

namespace {

// The constructor registers this under "Test Effect", the name that the level's ParticleHolder and
// Goal refer to, so the two spellings must stay the same.
constexpr const char* kEffectTemplate = R"({"name": "Test Effect", "components": [
  {"type": "ParticleSystem", "effect": "Gem", "playOnAwake": true}]})";

// The kept-alive manager, as the game's own one but with a fade that is over at once.
std::string manager() {
  // Gives a JSON list body with a comma before each entry but the first: "Test Skin 0", "Test Skin
  // 1" and so on up to "Test Skin 17". These names must match the templates that the constructor
  // adds, which is why both loops run to kSkins.
  std::string skins;
  for (int k = 0; k < MenuTest::kSkins; ++k)
    skins += (k ? ", " : "") + std::string("\"Test Skin ") + std::to_string(k) + "\"";
  // The raw string is cut in the middle so that the skin list can go into "balls". The FadeOut
  // clip is 0.1 long with its event at 0.1, so OnfadeComplete comes at the very end of the fade.
  // The text has no comma after it; the scene texts bring their own.
  return R"(
  {"name": "Manager", "components": [
     {"type": "Singleton"},
     {"type": "SettingsController", "balls": [)" +
         skins + R"(]},
     {"type": "Animator", "controller": {
        "parameters": {"FadeOut": "trigger", "FadeIn": "trigger"},
        "start": "Clear",
        "clips": {"Clear": {"length": 0.1}, "FadeIn": {"length": 0.1},
                  "FadeOut": {"length": 0.1, "events": [{"time": 0.1, "method": "OnfadeComplete"}]}},
        "transitions": [{"from": "any", "to": "FadeOut", "trigger": "FadeOut", "canRestart": true},
                        {"from": "any", "to": "FadeIn", "trigger": "FadeIn"}]}},
     {"type": "LevelChanger", "titleText": "Manager/Title", "animator": "Manager"},
     {"type": "Ads"}],
   "children": [{"name": "Title", "components": [{"type": "Text"}]}]})";
}

// Starts with a comma because it follows manager() inside one "objects" array. The Goal on "Home"
// lets goal() find a component here too, where single() would otherwise throw.
constexpr const char* kHome = R"(,
  {"name": "Home", "components": [{"type": "Timer"}, {"type": "Scoring"}, {"type": "Goal"},
                                  {"type": "SplashSceneController"}]},
  {"name": "Main Camera", "components": [
     {"type": "MusicAndSkybox", "skyboxes": [0, 1, 2, 3, 4, 5, 6, 7]},
     {"type": "AudioSource"}, {"type": "Camera"}, {"type": "CameraController"}]},
  {"name": "Menu Ball", "tag": "Player", "position": [2, 0, 3]})";

// Continues the array after manager(), like kHome. The ball has radius 0.5 and starts at height
// 0.5, so its lowest point is at 0, the top of a floor one unit high centred at -0.5. Nothing is
// touched at the start: the ball's trigger reaches 0.55 sideways, while the gem at z = 4 with
// radius 0.4 begins at 3.6.
constexpr const char* kLevel = R"(,
  {"name": "Systems", "components": [
     {"type": "Timer"}, {"type": "Scoring"},
     {"type": "ParticleHolder", "effects": ["Test Effect", "Test Effect", "Test Effect", "Test Effect",
                                             "Test Effect", "Test Effect", "Test Effect", "Test Effect"]}]},
  {"name": "Main Camera", "position": [0, 15, 0], "components": [
     {"type": "MusicAndSkybox", "skyboxes": [0, 1, 2, 3, 4, 5, 6, 7]},
     {"type": "AudioSource"}, {"type": "Camera"}, {"type": "CameraController"}]},
  {"name": "Floor", "tag": "Plane", "position": [0, -0.5, 0], "scale": [20, 1, 20],
   "components": [{"type": "BoxCollider"}]},
  {"name": "Ball", "tag": "Player", "position": [0, 0.5, 0], "components": [
     {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5},
     {"type": "CapsuleCollider", "isTrigger": true, "radius": 0.55, "height": 1.1},
     {"type": "Ball"}, {"type": "BallUserControl"}, {"type": "BumpSounds"}, {"type": "CameraShake"},
     {"type": "AudioSource"}],
   "children": [{"name": "Camera Target", "tag": "CameraTarget", "components": [{"type": "AudioSource"}]}]},
  {"name": "Goal", "tag": "Goal", "position": [6, 0.5, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true},
     {"type": "Goal", "isEasyLevel": true, "fireworks": "Test Effect", "winParticle": "Test Effect",
      "currentParticle": "Test Effect"},
     {"type": "AudioSource"}]},
  {"name": "Gem", "tag": "Gem", "position": [0, 0.5, 4], "components": [
     {"type": "SphereCollider", "isTrigger": true, "radius": 0.4}, {"type": "Collect"}],
   "children": [{"name": "Sound", "components": [{"type": "AudioSource"}]}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Counter", "components": [
       {"type": "GemCounter"}, {"type": "Text"},
       {"type": "Animator", "controller": {"parameters": {"Collect": "trigger"}, "start": "Idle",
          "clips": {"Idle": {"length": 0.1}}, "transitions": []}}]},
    {"name": "Controls", "tag": "Controls", "components": [{"type": "CanvasGroup"},
       {"type": "Animator", "controller": "ControlsFade"}],
     "children": [
       {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
          "anchoredPosition": [-90, -90], "sizeDelta": [120, 120]}, {"type": "TouchButton", "buttonName": "Fire1"}]},
       {"name": "Jump", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
          "anchoredPosition": [-200, 200], "sizeDelta": [200, 200]}, {"type": "TouchButton", "buttonName": "Jump"}]},
       {"name": "Joystick", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
          "anchoredPosition": [250, 250], "sizeDelta": [300, 300]}, {"type": "TouchJoystick"}]}]}]})";

// Our own content folder: the game's content linked in, every real scene but the home
// scene and the level linked too; those two are written by the fixture.
fs::path makeContentDir() {
  const fs::path dir = gr::test::freshProcessTempDir("gemroll-menus-test-");
  const fs::path real = GEMROLL_CONTENT_DIR;
  fs::create_directories(dir / "scenes" / "menus");
  // "scenes" must be a real folder here. Were it a link, the two scenes written below would land
  // in the game's own content.
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), dir / e.path().filename());
  // Takes only the files directly in "scenes", among them the catalogue that the constructor
  // loads. Subfolders are passed over.
  for (const auto& e : fs::directory_iterator(real / "scenes"))
    if (e.is_regular_file()) fs::create_symlink(e.path(), dir / "scenes" / e.path().filename());
  // The home scene is left out because writing to a linked "Splash Screen.json" would follow the
  // link and overwrite the real scene.
  for (const auto& e : fs::directory_iterator(real / "scenes" / "menus"))
    if (e.path().filename() != "Splash Screen.json")
      fs::create_symlink(e.path(), dir / "scenes" / "menus" / e.path().filename());
  // Both scenes begin with the same manager object, so its settings, fade and ads are there
  // whichever one a test opens first.
  gr::test::writeTextFile(dir / "scenes" / "menus" / "Splash Screen.json",
                          "{\"objects\": [" + manager() + kHome + "\n]}");
  gr::test::writeTextFile(dir / "scenes" / "levels" / "Donut.json", "{\"objects\": [" + manager() + kLevel + "\n]}");
  return dir;
}

}  // namespace

// Compares whole ids and counts repeats, so a placement shown twice gives 2 and one never shown
// gives 0.
int RecordingAds::count(const std::string& placementId) const {
  return static_cast<int>(std::count(shown.begin(), shown.end(), placementId));
}

std::string MenuTest::contentDir() {
  // A function-local static is set up on the first call only, so later fixtures in the process
  // reuse the folder. If making it throws, the next call tries again.
  static const fs::path dir = makeContentDir();
  return dir.string();
}

// Members are initialised in the order the header declares them, not the order written here.
// answers_ must stay declared before players_, which is built on it. contentDir() can be called
// this early because it is static and uses no member.
MenuTest::MenuTest()
    : prefs_(gr::PrefsStore::openInMemory()),
      test_(contentDir()),
      answers_(std::make_unique<gr::MainThreadQueue>()),
      players_(std::make_unique<gr::PlayerServices>(*answers_)),
      services_(std::make_unique<ServicesStandIns>()) {
  // Has to come before a scene is loaded, since the JSON names its components by type.
  gr::app::registerAllComponents();
  players_->setProvider(&leaderboard_);
  // The engine is handed plain pointers; the fixture keeps ownership of the store, the ads SDK and
  // the other services.
  engine().setService<gr::PrefsStore>(prefs_.get());
  engine().setService<gr::AdsService>(&adsSdk_);
  engine().setService<gr::PlayerServices>(players_.get());
  engine().setService<gr::GameServicesSettings>(&services_->settings);
  // In the game's order: the UI sees keys first and keeps those it uses.
  engine().addSubsystem(gr::makeUiSubsystem({1280.0f, 720.0f}));
  engine().addSubsystem<gr::InputRegistry>();
  engine().addSubsystem<gr::Physics>(engine());
  engine().addSubsystem<FocusPause>();
  // ASSERT_TRUE cannot be used in a constructor, so a failed load throws, and GoogleTest reports
  // that as a failure of the test.
  if (gr::Result r = engine().scenes().loadCatalogue(contentDir() + "/scenes/catalogue.json"); !r)
    throw std::runtime_error(r.message());
  test_.addTemplate("Test Effect", kEffectTemplate);
  // Template name and object name differ: for k = 3 the template is "Test Skin 3" and the object
  // in it is "Skin 3", tagged "Skin".
  for (int k = 0; k < kSkins; ++k)
    test_.addTemplate("Test Skin " + std::to_string(k),
                      R"({"name": "Skin )" + std::to_string(k) + R"(", "tag": "Skin"})");
}

// Defaulted here and not in the header because the unique_ptr member needs the full
// ServicesStandIns type to delete it, and the header only declares the name.
MenuTest::~MenuTest() = default;

void MenuTest::openHome() {
  const gr::Result r = engine().scenes().loadScene(game::GlobalConstants::SPLASH_SCREEN);
  // A failed ASSERT leaves only this function, not the test that called it. The caller runs on,
  // which is why openMainMenu checks for its own scene at the end.
  ASSERT_TRUE(r) << r.message();
  step();
}

void MenuTest::openMainMenu() {
  openHome();
  // The main menu opens some time after the home scene, so the frames of that wait must be played
  // before the check.
  stepSeconds(2.1);
  ASSERT_TRUE(sceneOpen(game::GlobalConstants::MAIN_MENU));
}

void MenuTest::openOverlay(const std::string& name) {
  // Additive loading leaves the open scenes in place, so something must already be open for the
  // overlay to lie over.
  const gr::Result r = engine().scenes().loadSceneAdditive(name);
  ASSERT_TRUE(r) << r.message();
  step();
}

void MenuTest::openLevel() {
  // The name must go on matching the Donut.json that makeContentDir writes.
  const gr::Result r = engine().scenes().loadScene("Donut");
  ASSERT_TRUE(r) << r.message();
  step();
}

bool MenuTest::sceneOpen(const std::string& name) {
  const gr::Scene* s = engine().scenes().sceneByName(name);
  // A scene can still be found by name while it is unloading; it counts as closed from that
  // moment.
  return s && !s->unloading();
}

gr::GameObject& MenuTest::object(const std::string& path) {
  gr::GameObject* o = engine().find(path);
  // A reference cannot stand for "not found", so a wrong path ends the test with the path in the
  // message.
  if (!o) throw std::runtime_error("no object \"" + path + "\" in the open scenes");
  return *o;
}

void MenuTest::tap(const std::string& path) {
  gr::UiSystem* ui = gr::UiSystem::of(engine());
  // Lays the UI out afresh so that the rectangle fits objects added or moved since the last frame.
  // The UI system is there because the constructor adds it.
  ui->layout(engine());
  const gr::UiNode* node = ui->nodeOf(object(path));
  ASSERT_NE(node, nullptr) << path << " is not laid out";
  const gr::Vec2 c = node->screen.centre();
  // Press and release are both sent before the single step below. An effect that takes one frame
  // more, such as a scene change, needs a further step() from the caller.
  test_.pointerDown(c.x, c.y);
  test_.pointerUp(c.x, c.y);
  step();
}

}  // namespace game::test
