// ui_system.cpp -- layout pass, hit testing, pointer routing and drawing.
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/platform_event.h"
#include "platform/render/overlay_list.h"
#include "platform/render/render_subsystem.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace gr {

// What a parent hands its children during layout.
struct LayoutFrame {
  UiFrame frame;              // parent's local units -> canvas units (y up)
  Vec2 min{0.0f}, max{0.0f};  // the parent's rectangle in its own units
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  float canvasScale = 1.0f;   // screen pixels per canvas unit
  float screenHeight = 0.0f;  // pixels
};

namespace {

constexpr int kOverlayOrder = 100;

// Scales to pixels and flips y: with 2 pixels per unit on a screen 1000 high, canvas point (100,
// 50) becomes (200, 900).
Vec2 toScreen(const LayoutFrame& f, Vec2 canvasPoint) {
  return {canvasPoint.x * f.canvasScale, f.screenHeight - canvasPoint.y * f.canvasScale};
}

bool catchesPointers(const UiNode& n, Vec2 p, Vec2 screen) {
  for (const auto& c : n.object->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get());
        g && g->raycastTarget && g->enabled() && !g->destroyed() && g->catchesAt(n.screen, p, screen))
      return true;
  return false;
}

}  // namespace

UiSystem::UiSystem(Vec2 screenSize) : screen_(screenSize) {}

// The callback given to the overlay list can outlive this object; the flag tells it not to paint
// any more.
UiSystem::~UiSystem() {
  *alive_ = false;
}

UiSystem* UiSystem::of(const Engine& engine) {
  return engine.subsystem<UiSystem>();
}

void UiSystem::setScreenSize(Vec2 size) {
  // At least one pixel each way, so a zero size never reaches the canvas scaling.
  screen_ = glm::max(size, Vec2(1.0f));
}

// --- layout ----------------------------------------------------------------------

void UiSystem::layout(Engine& engine) {
  engine_ = &engine;
  // The nodes are rebuilt from scratch, so a UiNode pointer taken before a layout must not be used
  // after it.
  nodes_.clear();
  std::vector<Canvas*>& canvases = layoutOrder_;
  canvases.assign(canvases_.begin(), canvases_.end());
  // A canvas inside another canvas is laid out as part of the outer one.
  std::erase_if(canvases, [](Canvas* c) {
    // The search starts at the parent so that a canvas does not find itself and drop out.
    const Transform* p = c->transform().parent();
    return c->destroyed() || (p && p->gameObject().getComponentInParent<Canvas>());
  });
  // Later canvases are drawn over earlier ones and hit first. Equal sort orders fall back to
  // creation order, because std::sort does not keep ties in place.
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->creationOrder() < b->creationOrder();
  });
  for (Canvas* c : canvases) {
    LayoutFrame root;
    root.canvasScale = c->scaleFor(screen_);
    root.screenHeight = screen_.y;
    // The root rectangle is the whole screen in canvas units: 1920 x 1080 pixels at scale 2 give
    // 960 x 540.
    root.max = screen_ / root.canvasScale;
    visit(c->gameObject(), *c, root);
  }
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}

// Adds a node for the object, then for its children, so nodes_ runs back to front. The frame is
// passed by value: what one child changes in it does not reach its siblings.
void UiSystem::visit(GameObject& object, Canvas& canvas, LayoutFrame f) {
  // The whole subtree is skipped, so nothing below an inactive object is drawn, hit or found by
  // nodeOf.
  if (!object.activeSelf() || object.destroyed()) return;
  if (auto* g = object.getComponent<CanvasGroup>(); g && g->enabled()) {
    // Groups only narrow what they inherit: 0.5 inside 0.5 gives 0.25, and an inner group cannot
    // switch input back on.
    f.alpha *= clamp01(g->alpha);
    f.interactable = f.interactable && g->interactable;
    f.blocksRaycasts = f.blocksRaycasts && g->blocksRaycasts;
  }
  RectTransform* rt = object.getComponent<RectTransform>();
  // An object with a canvas keeps the rectangle it was handed: the full screen for an outer
  // canvas, the parent's rectangle for a nested one.
  if (rt && !object.getComponent<Canvas>()) {
    const RectTransform::Placement p = rt->place(f.min, f.max);
    const Vec3 s = object.transform().localScale();
    // Moves the local origin to the pivot, so scaling happens about it. With an unscaled parent at
    // the origin, pivot (100, 50) and scale 2 put local point (10, 0) at (120, 50).
    f.frame = f.frame.then(p.pivotPosition, Vec2(s.x, s.y) * rt->feedbackScale);
    f.min = p.min;
    f.max = p.max;
  }
  const Vec2 a = toScreen(f, f.frame.apply(f.min)), b = toScreen(f, f.frame.apply(f.max));
  UiNode n;
  n.object = &object;
  n.rect = rt;
  n.canvas = &canvas;
  // The y flip puts the local minimum at the bottom of the screen, and a negative scale can swap
  // corners too, so the top-left and size are worked out from both points.
  n.screen = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  n.pixelScale = f.canvasScale * std::fabs(f.frame.scale.y);
  n.alpha = f.alpha;
  n.interactable = f.interactable;
  n.blocksRaycasts = f.blocksRaycasts;
  if (rt) rt->setLayout(n.screen, n.pixelScale);
  // The group state is pushed to the handlers on each layout, so a change to a group reaches them
  // at the next one.
  for (const auto& c : object.components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) h->setGroupInteractable(f.interactable);
  nodes_.push_back(n);
  for (std::size_t i = 0; i < object.transform().childCount(); ++i)
    visit(object.transform().child(i)->gameObject(), canvas, f);
}

const UiNode* UiSystem::nodeOf(const GameObject& object) const {
  for (const auto& n : nodes_)
    if (n.object == &object) return &n;
  return nullptr;
}

// --- hit testing -----------------------------------------------------------------

GameObject* UiSystem::raycast(Vec2 p) const {
  // Walks from the last drawn node to the first, so the top-most graphic wins. Alpha plays no
  // part: a faded-out group still catches pointers while its blocksRaycasts is on.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (it->blocksRaycasts && catchesPointers(*it, p, screen_)) return it->object;
  return nullptr;
}

Component* UiSystem::handlerFor(GameObject* hit) const {
  // Climbs from the object hit to the nearest live handler, so a press on a button's label reaches
  // the button. It stops after the first object with a canvas.
  for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    for (const auto& c : o->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled() && !c->destroyed()) return c.get();
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

bool UiSystem::pointerClaimed(int id) const {
  // Also true for a press that landed on UI without a handler, such as a plain panel.
  return presses_.count(id) != 0;
}

// --- pointer routing -------------------------------------------------------------

void UiSystem::handleEvent(Engine& engine, const PlatformEvent& e) {
  using K = PlatformEvent::Kind;
  const Vec2 p(e.x, e.y);
  switch (e.kind) {
    case K::PointerDown:
      navigator_.clear();
      pointerDown(engine, e.id, p);
      break;
    case K::PointerMove:
      pointerMove(engine, e.id, p);
      break;
    case K::PointerUp:
      pointerUp(engine, e.id, p);
      break;
    case K::Wheel:
      wheel(engine, p, e.value);
      break;
    case K::FocusLost:
      cancelAll();
      break;
    case K::Resized:
      setScreenSize({e.x, e.y});
      break;
    case K::KeyDown:
    case K::PadButtonDown:
    case K::PadAxis:
      // The stick keeps feeding the game's axes: only keys and buttons are taken.
      if (navigator_.handle(engine, *this, e) && e.kind != K::PadAxis) engine.takeEvent();
      break;
    default:
      break;
  }
}

void UiSystem::pointerDown(Engine& engine, int id, Vec2 p) {
  if (presses_.count(id)) pointerUp(engine, id, p);  // a lost up: finish the old press first
  // Objects may have moved or gone since the last layout, and the nodes hold plain pointers to
  // them, so each pointer event lays out before it hit-tests.
  layout(engine);
  GameObject* hit = raycast(p);
  if (!hit) return;  // not on the UI: the press belongs to the game
  Component* h = handlerFor(hit);
  // Stored even when there is no handler: the press still belongs to the UI.
  presses_[id] = Press{Handle<Component>(h), p};
  if (auto* ph = dynamic_cast<PointerHandler*>(h))
    ph->onPointerDown(PointerEvent{.id = id, .position = p, .pressPosition = p, .over = true});
}

void UiSystem::pointerMove(Engine& engine, int id, Vec2 p) {
  layout(engine);
  auto it = presses_.find(id);
  if (it == presses_.end()) {
    // Only pointer -1 hovers, and only while it has no press; moves of other unpressed pointers
    // are ignored.
    if (id == -1) updateHover(p);
    return;
  }
  // A drag stays with the handler that took the press, even when the pointer leaves it; `over`
  // says whether it is still on top there.
  Component* h = it->second.handler.get();
  if (auto* ph = dynamic_cast<PointerHandler*>(h))
    ph->onPointerDrag(PointerEvent{
        .id = id, .position = p, .pressPosition = it->second.pressPosition, .over = handlerFor(raycast(p)) == h});
}

void UiSystem::pointerUp(Engine& engine, int id, Vec2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  // Copied and erased before the handler is called, because a click may replace the scenes and
  // clear presses_, which would leave the iterator dangling.
  const Press press = it->second;
  presses_.erase(it);
  layout(engine);
  Component* h = press.handler.get();
  if (auto* ph = dynamic_cast<PointerHandler*>(h))
    ph->onPointerUp(PointerEvent{
        .id = id, .position = p, .pressPosition = press.pressPosition, .over = handlerFor(raycast(p)) == h});
  // Hover stood still during the press, so it catches up here.
  if (id == -1) updateHover(p);
}

void UiSystem::wheel(Engine& engine, Vec2 p, float notches) {
  layout(engine);
  // Unlike handlerFor, this goes on past a handler that declines the scroll, so a list around a
  // button can still take it.
  for (GameObject* o = raycast(p); o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    for (const auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && !c->destroyed())
        if (h->onScroll(PointerEvent{.id = -1, .position = p, .over = true}, notches)) return;
    if (o->getComponent<Canvas>()) break;
  }
}

void UiSystem::updateHover(Vec2 p) {
  Component* h = handlerFor(raycast(p));
  if (h == hovered_.get()) return;
  // The old widget hears its exit before the new one hears its enter; if it was destroyed
  // meanwhile, the handle is null and no exit is sent.
  if (auto* old = dynamic_cast<PointerHandler*>(hovered_.get()))
    old->onPointerExit(PointerEvent{.id = -1, .position = p});
  hovered_ = Handle<Component>(h);
  if (auto* now = dynamic_cast<PointerHandler*>(h))
    now->onPointerEnter(PointerEvent{.id = -1, .position = p, .over = true});
}

void UiSystem::cancelAll() {
  // Moved to a local first, so callbacks already see no open presses and cannot disturb the loop.
  // The clear is needed because a moved-from map's content is unspecified.
  const auto presses = std::move(presses_);
  presses_.clear();
  for (const auto& [id, press] : presses)
    if (auto* ph = dynamic_cast<PointerHandler*>(press.handler.get())) ph->onPointerCancel(id);
  if (auto* old = dynamic_cast<PointerHandler*>(hovered_.get())) old->onPointerExit(PointerEvent{});
  hovered_.reset();
}

// Drops presses and hover without telling the handlers, unlike cancelAll.
void UiSystem::scenesReplaced(Engine& /*engine*/) {
  navigator_.clear();
  presses_.clear();
  hovered_.reset();
}

// --- drawing ---------------------------------------------------------------------

void UiSystem::attach(OverlayList& overlays, Renderer* renderer) {
  attached_ = true;
  // A weak pointer to the flag lets the callback find out that the UI is gone without touching
  // `this`.
  std::weak_ptr<bool> alive = alive_;
  overlays.add(kOverlayOrder, [this, alive](Canvas2D& canvas, int w, int h) {
    if (auto a = alive.lock(); a && *a) paint(canvas, w, h);
  });
  // Without a renderer the factory stays empty, and the texture cache answers 0.
  if (renderer)
    textures_.setFactory(
        [renderer](int w, int h, const std::uint8_t* rgba) { return renderer->createTexture(w, h, rgba); });
}

void UiSystem::beginFrame(Engine& engine) {
  engine_ = &engine;
  // Without a render subsystem the size stays as last set, and nothing is attached for drawing.
  if (auto* rs = engine.subsystem<RenderSubsystem>()) {
    setScreenSize({float(rs->width()), float(rs->height())});
    if (!attached_) attach(rs->overlays(), rs->renderer());
  }
}

void UiSystem::paint(Canvas2D& canvas, int width, int height) {
  // The overlay callback brings no engine, so nothing can be laid out until beginFrame or layout
  // has stored one.
  if (!engine_) return;
  setScreenSize({float(width), float(height)});
  // Laid out again so the picture shows what the game changed after the last pointer event.
  layout(*engine_);
  UiPainter painter{.canvas = &canvas, .textures = &textures_};
  for (const UiNode& n : nodes_) {
    if (n.alpha <= 0.0f) continue;
    painter.alpha = n.alpha;
    painter.interactable = n.interactable;
    for (const auto& c : n.object->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyed())
        g->paint(painter, UiDrawState{.rect = n.screen, .pixelScale = n.pixelScale});
  }
  // Last, so the ring lies over all widgets; it reads the nodes laid out above.
  navigator_.paint(*this, canvas);
}

}  // namespace gr
