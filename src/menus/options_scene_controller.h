// options_scene_controller.h -- the options menu: music and sound sliders, the side of
// the on-screen controls, the tips screen, and the way back.
//
// Invariants: every change goes through the single SettingsController, which applies
// and stores it; the sliders open at the stored volumes without writing anything. The
// back button brings the main menu back only when no level is running (no Ball), so
// over the pause menu it uncovers the still paused game.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/sprite_ref.h"

namespace gr {
class Button;
class GameObject;
class Image;
class Slider;
}  // namespace gr

namespace game {

class SettingsController;

class OptionsSceneController : public gr::Component {
 public:
  gr::Handle<SettingsController> settingsController;  // found when created
  gr::Handle<gr::Slider> musicSlider;
  gr::Handle<gr::Slider> soundSlider;
  gr::Handle<gr::GameObject> leftControls;   // the left-side choice: a button with an image
  gr::Handle<gr::GameObject> rightControls;  // the right-side choice
  gr::Handle<gr::Button> leftButton;         // taken from leftControls when created
  gr::Handle<gr::Button> rightButton;
  gr::Handle<gr::Image> leftImage;
  gr::Handle<gr::Image> rightImage;
  gr::SpriteRef activeImage;    // picture of the chosen side
  gr::SpriteRef deactiveImage;  // picture of the other side

  void ChangeMusicVolume(float volume);
  void ChangeSoundVolume(float volume);
  void LeftControls();
  void RightControls();
  void TipsClick();
  void ControlsClick();  // the controls page, over this menu
  void BackOnClick();

  void SetUpButtons();
  void SetSliders();
  // The sliders and the marked side as the store holds them now (after a reset too).
  void ShowStoredSettings();

 protected:
  void awake() override;
  void start() override;

 private:
  void markSide(bool right);
  void markStoredSide();
};

}  // namespace game
