// level_changer.cpp -- fade out, load in place of everything, fade in.
#include "presentation/level_changer.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "presentation/audio_source_extensions.h"
#include "presentation/game_random.h"
#include "presentation/level_flow.h"
#include "presentation/music_and_skybox.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/malformed_scene.h"
#include "vocabulary/pause_control.h"

namespace game {
namespace {

constexpr float kMusicFadeDuration = 2.5f;

}  // namespace

void LevelChanger::start() {
  gr::Animator* fade = animator.get();
  requireInScene(fade != nullptr, *this, "needs its fade \"animator\"");
  fade->setUpdateMode(gr::AnimatorUpdateMode::UnscaledTime);
  settingsController = gr::Handle<PauseControl>(engine().findObjectOfType<PauseControl>());
  requireInScene(static_cast<bool>(settingsController), *this, "needs a SettingsController in the open scenes");
  MakeCongratsList();
}

void LevelChanger::MakeCongratsList() {
  for (const char* word : {"Congrats!!",  "Woohoo!",    "Woot!!",       "YES!",           "Awesome!",    "COOL!",
                           "Way to go!",  "Finally!",   "GREAT!",       "Wonderful!!",    "Fantastic!",  "INCREDIBLE!",
                           "Superb!",     "Terrific!!", "Outstanding!", "Magnificient!!", "Phenomenal!", "Fabulous!",
                           "Excellent!!", "BRILLIANT!", "Amazing!",     "Impressive!"})
    congrats.emplace_back(word);
}

void LevelChanger::FadeToLevel(const std::string& levelToLoad) {
  levelName = levelToLoad;
  Fade(levelToLoad);
}

void LevelChanger::FadeToLevel(int levelToLoad) {
  const std::string name = NameFromIndex(levelToLoad);
  levelName = name;
  Fade(name);
}

std::string LevelChanger::LoadingTitle(const std::string& levelTitle) {
  return levelTitle != GlobalConstants::SPLASH_SCREEN ? kLevelTitlePrefix + levelTitle : kSplashTitle;
}

void LevelChanger::Fade(const std::string& levelTitle) {
  PauseControl& settings = requireSettings();
  settings.fading = true;
  if (LevelFlow* goal = engine().findObjectOfType<LevelFlow>()) goal->betweenLevel = true;
  settings.pauseLock = true;
  FadeMusic();
  requireInScene(static_cast<bool>(animator), *this, "lost its fade \"animator\"");
  animator->setTrigger("FadeOut");
  showTitle(LoadingTitle(levelTitle));
  // Read ahead while the screen fades: the load itself starts when the fade is over, and
  // the frames of the fade make the scene's shader programs ready in the meantime.
  engine().scenes().prepareScene(levelName);
  if (MusicAndSkybox* music = engine().findObjectOfType<MusicAndSkybox>()) music->PrepareFor(levelName);
}

void LevelChanger::showTitle(const std::string& text) {
  gr::GameObject* title = titleText.get();
  gr::Text* label = title ? title->getComponentInChildren<gr::Text>(true) : nullptr;
  requireInScene(label != nullptr, *this, "needs a \"titleText\" object with a Text label");
  label->setText(text);
}

void LevelChanger::OnfadeComplete() {
  startRoutine(LoadAndFadeIn());
}

gr::Routine LevelChanger::LoadAndFadeIn() {
  if (LevelFlow* goal = engine().findObjectOfType<LevelFlow>()) goal->betweenLevel = false;
  {
    PauseControl& settings = requireSettings();
    if (settings.isPaused) {
      settings.pauseLock = false;
      engine().time().timeScale = 1.0f;
      settings.isPaused = false;
    }
  }
  const std::string levelMenu = LevelMenuFor(levelName);
  std::shared_ptr<gr::LoadOperation> load = engine().scenes().loadSceneAsync(levelName);
  std::function<bool()> loaded = [&load] { return load->isDone(); };
  co_await gr::waitUntil(loaded);
  bool wentHome = false;
  if (load->failed()) {
    std::fprintf(stderr, "gemroll: level transition: %s\n", load->error.c_str());
    if (!levelMenu.empty()) {
      // A level that is not there: say so under the cover, then go home to its menu.
      showTitle(kLoadFailedPrefix + levelName);
      co_await gr::waitRealtime(kLoadFailedNoticeSeconds);
      load = engine().scenes().loadSceneAsync(GlobalConstants::SPLASH_SCREEN);
      co_await gr::waitUntil(loaded);
      requireInScene(!load->failed(), *this, "could not go home after a failed load: " + load->error);
      wentHome = true;
    }
  }

  PauseControl& settings = requireSettings();
  settings.pauseLock = false;
  FadeInMusic();
  requireInScene(static_cast<bool>(animator), *this, "lost its fade \"animator\"");
  animator->setTrigger("FadeIn");
  settings.fading = false;
  if (wentHome) startRoutine(OpenLevelMenu(levelMenu));
}

// The menu of the level being left or asked for (easy or hard); none between menus.
std::string LevelChanger::LevelMenuFor(const std::string& target) const {
  const gr::SceneManager& scenes = engine().scenes();
  int position = scenes.indexOfName(target);
  if (!LevelCatalogue::isLevel(position)) position = scenes.activeSceneIndex();
  if (LevelCatalogue::isEasyLevel(position)) return GlobalConstants::EASY_LEVEL_MENU;
  if (LevelCatalogue::isHardLevel(position)) return GlobalConstants::HARD_LEVEL_MENU;
  return "";
}

// The home scene opens the main menu after its delay; the level menu goes over it, as
// the main menu's level buttons would open it. Nothing opens once the player has left
// home in the meantime.
gr::Routine LevelChanger::OpenLevelMenu(std::string menu) {
  gr::SceneManager& scenes = engine().scenes();
  std::function<bool()> menuUp = [&scenes] {
    return scenes.sceneByName(GlobalConstants::MAIN_MENU) != nullptr ||
           scenes.activeSceneName() != GlobalConstants::SPLASH_SCREEN;
  };
  co_await gr::waitUntil(menuUp);
  if (scenes.activeSceneName() != GlobalConstants::SPLASH_SCREEN) co_return;
  if (gr::Result r = scenes.loadSceneAdditive(menu); !r)
    std::fprintf(stderr, "gemroll: level transition: %s\n", r.message().c_str());
}

std::string LevelChanger::NameFromIndex(int BuildIndex) const {
  std::string path = engine().scenes().scenePathByIndex(BuildIndex);
  if (const auto slash = path.rfind('/'); slash != std::string::npos) path.erase(0, slash + 1);
  if (const auto dot = path.rfind('.'); dot != std::string::npos) path.erase(dot);
  return path;
}

std::string LevelChanger::AddCongrats() {
  requireInScene(!congrats.empty(), *this, "AddCongrats was called before the congratulation list was made");
  currentCongrats = congrats[static_cast<std::size_t>(randomRange(0, static_cast<int>(congrats.size())))];
  return currentCongrats;
}

// The music plays on the main camera's object; a scene without a camera or without
// music there has nothing to fade.
void LevelChanger::FadeMusic() {
  if (gr::AudioSource* music = mainCameraAudio()) AudioSourceExtensions::FadeOut(*music, kMusicFadeDuration);
}

void LevelChanger::FadeInMusic() {
  if (gr::AudioSource* music = mainCameraAudio()) AudioSourceExtensions::FadeIn(*music, kMusicFadeDuration);
}

gr::AudioSource* LevelChanger::mainCameraAudio() const {
  gr::Camera* camera = gr::Camera::main(engine());
  return camera ? camera->getComponent<gr::AudioSource>() : nullptr;
}

// When the settings controller lived in the scene just replaced, the one of the new
// scene takes over.
PauseControl& LevelChanger::requireSettings() {
  if (!settingsController) settingsController = gr::Handle<PauseControl>(engine().findObjectOfType<PauseControl>());
  requireInScene(static_cast<bool>(settingsController), *this, "needs a SettingsController in the open scenes");
  return *settingsController;
}

}  // namespace game
