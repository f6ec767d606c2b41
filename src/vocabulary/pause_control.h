// pause_control.h -- the pause-and-lock contract the level's pieces share: the pause
// state, the player-input lock, the level-transition flag, the on-screen controls and
// the ball skin templates the level's ball wears. The settings controller is the one
// component that implements it; the ball, the goal, the level transition, the tutorial
// pop-ups and the reward video question reach it through this type, never through the
// settings controller's own header.
//
// Invariants: `isPaused` is true only while the time scale is 0 because of a pause;
// `pauseLock` blocks player input and Pause; UnPause lifts only a lock a pause set;
// `fading` is true while a level transition is under way. Peers find the implementation
// like any peer: the single running PauseControl in the open scenes.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/template_ref.h"

namespace game {

class PauseControl : public gr::Component {
 public:
  bool isPaused = false;
  bool pauseLock = false;
  bool fading = false;                 // a level transition is under way
  std::vector<gr::TemplateRef> balls;  // the ball skin templates, by skin number

  // Fade the on-screen controls out, or back in.
  virtual void FadeControls() = 0;
  virtual void UnFadeControls() = 0;
  // Stop game time and lock input (unless already locked); undo a pause.
  virtual void Pause() = 0;
  virtual void UnPause() = 0;
  // Place the on-screen joystick and jump button on the stored side.
  virtual void SetUpControls() = 0;
};

}  // namespace game
