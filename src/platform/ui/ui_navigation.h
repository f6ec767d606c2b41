// ui_navigation.h -- moving a focus between buttons and sliders with the keyboard or
// a game pad, so every menu can be used without a pointer.
//
// The menu actions of the engine's ActionBindings drive it (by default arrow keys,
// WASD and the d-pad move, Return, Space or the pad's A click, Escape, Backspace or
// the pad's B go back); the left stick moves too. A move goes to the nearest widget
// in that direction; a click clicks a focused button. Left and right change a
// focused slider by a tenth of its range. Going back (or the phone's back key)
// clicks the top-most reachable button marked `cancel` (a menu's back or close
// button), focus or not. Only widgets a
// pointer could reach take the focus: interactable, visible, on a canvas that allows
// navigation, and the top-most handler at their own centre (a dialog over a menu
// keeps the focus to itself). The first key press shows the focus on the top-left
// widget without acting; a pointer press hides it again.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace gr {

class ActionBindings;
class Canvas2D;
class Component;
class Engine;
class UiSystem;
struct PlatformEvent;
struct UiNode;

class UiNavigator {
 public:
  // True when the event was used: it showed, moved or clicked the focus, or changed
  // a slider.
  bool handle(Engine& engine, UiSystem& ui, const PlatformEvent& event);
  Component* focused() const { return focused_.get(); }
  void clear() { focused_.reset(); }
  // The focus ring, over everything the UI drew.
  void paint(const UiSystem& ui, Canvas2D& canvas) const;

 private:
  enum class Intent { None, Up, Down, Left, Right, Activate, Cancel };
  struct Target {
    const UiNode* node;
    Component* widget;  // the button or slider on it
  };
  Intent intentOf(const ActionBindings& bindings, const PlatformEvent& e);
  // The widgets that may take the focus now, in draw order (back to front).
  std::vector<Target> reachable(const UiSystem& ui) const;
  // False when nothing lies that way: the key then goes on to the game (a list
  // beside the focus may scroll with it).
  bool move(const UiSystem& ui, const std::vector<Target>& targets, Intent intent);
  bool cancel(const std::vector<Target>& targets);
  void focusDefault(const std::vector<Target>& targets);

  Handle<Component> focused_;
  int stickX_ = 0, stickY_ = 0;  // the stick's last direction per axis (-1, 0, 1)
};

}  // namespace gr
