// ui_system.h -- the UI subsystem: lays out every canvas, routes pointer events to
// the top-most widget, and draws the UI over the 3D scene.
//
// Layout walks each active canvas depth first; children come after their parent, so
// the node list is the draw order (back to front) and, read backwards, the hit-test
// order. Canvases are taken in ascending sort order, then creation order. A pointer
// that goes down on a raycast target is claimed by the UI until it goes up: nothing
// else (touch controls behind it, the game) sees that press. Keys and pad buttons
// that move or use the focus (ui_navigation.h) are taken too. Handlers run inside the
// event phase of the frame. Drawing goes through the renderer's overlay list (a
// service of the engine); headless runs lay out and route events the same way but
// draw nothing.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/subsystem.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_navigation.h"
#include "platform/ui/ui_painter.h"

namespace gr {

class Canvas;
class Component;
class GameObject;
class OverlayList;
class PointerHandler;
class RectTransform;
class Renderer;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null: the object fills its parent
  Canvas* canvas = nullptr;
  ScreenRect screen;
  float pixelScale = 1.0f;
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class UiSystem : public Subsystem {
 public:
  explicit UiSystem(Vec2 screenSize = {1280.0f, 720.0f});
  ~UiSystem() override;

  static UiSystem* of(const Engine& engine);

  void setScreenSize(Vec2 size);
  Vec2 screenSize() const { return screen_; }

  // Lays out all canvases now (done before each pointer event and each draw).
  void layout(Engine& engine);
  // Canvases add themselves when enabled on an active object and leave when not.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  const std::vector<UiNode>& nodes() const { return nodes_; }
  const UiNode* nodeOf(const GameObject& object) const;

  // The top-most raycast target at a screen point, from the last layout; null: none.
  GameObject* raycast(Vec2 screenPoint) const;
  // The pointer handler a press at this point would go to; null: none.
  Component* handlerAt(Vec2 screenPoint) const { return handlerFor(raycast(screenPoint)); }
  // Key and pad focus (see ui_navigation.h).
  UiNavigator& navigator() { return navigator_; }
  // A pointer that went down on the UI and is not up yet.
  bool pointerClaimed(int id) const;

  // Draws every canvas (lays out for that size first).
  void paint(Canvas2D& canvas, int width, int height);
  // Where drawing and textures go; found as engine services when not set.
  void attach(OverlayList& overlays, Renderer* renderer);
  UiTextureCache& textures() { return textures_; }

  void beginFrame(Engine& engine) override;
  void handleEvent(Engine& engine, const PlatformEvent& event) override;
  void scenesReplaced(Engine& engine) override;

 private:
  struct Press {
    Handle<Component> handler;  // the component that implements PointerHandler
    Vec2 pressPosition{0.0f};
  };
  void visit(GameObject& object, Canvas& canvas, struct LayoutFrame frame);
  Component* handlerFor(GameObject* hit) const;
  void pointerDown(Engine& engine, int id, Vec2 p);
  void pointerMove(Engine& engine, int id, Vec2 p);
  void pointerUp(Engine& engine, int id, Vec2 p);
  void wheel(Engine& engine, Vec2 p, float notches);
  void cancelAll();
  void updateHover(Vec2 p);

  Engine* engine_ = nullptr;
  Vec2 screen_;
  std::vector<UiNode> nodes_;
  std::vector<Canvas*> canvases_;     // enabled on active objects, in the order enabled
  std::vector<Canvas*> layoutOrder_;  // this layout's roots, in draw order
  std::map<int, Press> presses_;
  Handle<Component> hovered_;
  UiTextureCache textures_;
  UiNavigator navigator_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards the overlay callback
  bool attached_ = false;
};

}  // namespace gr
