// level_changer.h -- the fade-and-load transition: fades the screen and the music
// out, shows a loading title, loads the target scene in place of every open scene,
// and fades back in. Also owns the congratulation words of the awards screen.
//
// Invariants: lives on the object kept alive across scene loads, because the routine
// that finishes a transition resumes after the load it started. While a transition
// runs, `fading` and `pauseLock` of the settings controller are set (the lock is
// lifted when the fade-in starts); the last `levelName` written before the fade-out
// ends is the scene that loads. A level scene that fails to load never leaves the
// player under the cover: its name shows there briefly, then the home scene loads with
// the level's menu over it; any other failed load fades back in where it was.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace gr {
class Animator;
class AudioSource;
class GameObject;
}  // namespace gr

namespace game {

class PauseControl;

class LevelChanger : public gr::Component {
 private:
  float duration = 1.0f;  // no operation reads it
 public:
  gr::Handle<gr::GameObject> titleText;  // its text label shows the loading title
  gr::Handle<gr::Animator> animator;     // triggers "FadeOut" and "FadeIn"
  std::string levelName;                 // the scene to load
 private:
  std::vector<std::string> congrats;
  std::string currentCongrats;
  gr::Handle<PauseControl> settingsController;

 public:
  float FadeRate = 0.001f;  // no operation reads it

  static inline const std::string kSplashTitle = "Loading...";
  static inline const std::string kLevelTitlePrefix = "\n Loading Level: \n";
  // A level that fails to load is named on the cover this long, before the way home.
  static inline const std::string kLoadFailedPrefix = "\n Level not available: \n";
  static constexpr double kLoadFailedNoticeSeconds = 2.0;

  void MakeCongratsList();
  void FadeToLevel(const std::string& levelToLoad);
  void FadeToLevel(int levelToLoad);
  void Fade(const std::string& levelTitle);
  // Called by the fade-out animation when it ends: starts the load-and-fade-in routine.
  void OnfadeComplete();
  std::string NameFromIndex(int BuildIndex) const;
  std::string AddCongrats();
  void FadeMusic();
  void FadeInMusic();

  // The loading title shown for a scene.
  static std::string LoadingTitle(const std::string& levelTitle);
  const std::vector<std::string>& congratsList() const { return congrats; }

 protected:
  void start() override;

 private:
  friend void registerLevelChanger();
  gr::Routine LoadAndFadeIn();
  gr::Routine OpenLevelMenu(std::string menu);
  std::string LevelMenuFor(const std::string& target) const;
  void showTitle(const std::string& text);
  gr::AudioSource* mainCameraAudio() const;
  PauseControl& requireSettings();
};

}  // namespace game
