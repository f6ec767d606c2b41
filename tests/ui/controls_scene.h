// controls_scene.h -- the on-screen controls group of a level, as scene text: a
// pause button (top right), a jump button (bottom right) and a joystick (bottom left)
// under a group with a canvas group and the input bridge.
#pragma once

#include <string>

namespace gr::test {

inline std::string controlsGroup() {
  return R"({"name": "Controls", "tag": "Controls", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "CanvasGroup"}, {"type": "TouchInputBridge"}],
    "children": [
      {"name": "Pause", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-120, -120], "sizeDelta": [140, 140]},
        {"type": "TouchButton", "buttonName": "Fire1", "icon": "pause"}]},
      {"name": "Jump", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-230, 230], "sizeDelta": [260, 260]},
        {"type": "TouchButton", "buttonName": "Jump", "icon": "arrowUp"}]},
      {"name": "Joystick", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [260, 260], "sizeDelta": [340, 340]},
        {"type": "TouchJoystick", "movementRange": 110, "deadZone": 0.1}]}
    ]})";
}

}  // namespace gr::test
