// ui_overlay.h -- the widget helpers of the screens the engine draws over the game (the
// house ad card, the leaderboard screen): their layout is a template of
// content/templates/, checked once when the SDK is installed, copied as a canvas kept
// alive across scene loads and sorted above every game canvas, and filled in by code
// through its parts' paths.
//
// Invariant: a template that passed checkOverlayTemplate has every part its code names,
// so a part lookup on a copy of it never misses (a miss stops the game, exit 2).
#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/math.h"
#include "platform/core/result.h"

namespace gr {

class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;

// Fails, naming the file, when the template does not load or lacks one of `parts`
// (paths below its root, "Frame/Headline").
Result checkOverlayTemplate(Engine& engine, const std::string& name, std::initializer_list<const char*> parts);

// A copy of the template as a root kept alive across scene loads, its canvas sorted at
// `sortOrder`; null (the reason printed) when the copy cannot be made.
GameObject* openOverlay(Engine& engine, const std::string& name, int sortOrder);

// The part at `path` below `root` (the root itself for ""), and its widgets.
GameObject& overlayPart(GameObject& root, const std::string& path);
Text& overlayText(GameObject& root, const std::string& path);
Image& overlayImage(GameObject& root, const std::string& path);
RectTransform& overlayRect(GameObject& root, const std::string& path);

// Removes a part the content has no use for (the copy then holds what the code would
// have built without it).
void dropOverlayPart(Engine& engine, GameObject& root, const std::string& path);

inline Color mixColor(Color a, Color b, float t) {
  return a + (b - a) * t;
}

}  // namespace gr
