// ui_navigation.cpp -- key and pad focus: which widgets can take it, where a direction
// leads, and the ring that shows it.
#include "platform/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/platform_event.h"
#include "platform/render/canvas2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace gr {

namespace {

constexpr float kStickPress = 0.6f;    // a stick pushed this far counts as a direction press
constexpr float kStickRelease = 0.3f;  // and must come back this far before the next
constexpr float kMinAlpha = 0.05f;     // fainter widgets are fading out: not focusable
constexpr const char* kSystemBackKey = "Back";

bool focusable(const Component& c) {
  if (!c.isActiveAndEnabled() || c.destroyed()) return false;
  if (auto* b = dynamic_cast<const Button*>(&c)) return b->navigation && b->isInteractable();
  if (auto* s = dynamic_cast<const Slider*>(&c)) return s->isInteractable();
  return false;
}

}  // namespace

UiNavigator::Intent UiNavigator::intentOf(const ActionBindings& bindings, const PlatformEvent& e) {
  using K = PlatformEvent::Kind;
  if (e.kind == K::KeyDown || e.kind == K::PadButtonDown) {
    const bool key = e.kind == K::KeyDown;
    // The phone's back key is the system's own: it always goes back.
    if (key && e.key == kSystemBackKey) return e.repeat ? Intent::None : Intent::Cancel;
    const ActionBinding* a = bindings.actionFor(BindingGroup::Menu, key ? BindingDevice::Keyboard : BindingDevice::Pad,
                                                key ? e.key : e.button);
    if (!a) return Intent::None;
    using B = ActionBindings;
    if (a->id == B::kMenuUp) return Intent::Up;
    if (a->id == B::kMenuDown) return Intent::Down;
    if (a->id == B::kMenuLeft) return Intent::Left;
    if (a->id == B::kMenuRight) return Intent::Right;
    // Held keys repeat directions (to run along a row) but never click twice.
    if (e.repeat) return Intent::None;
    if (a->id == B::kMenuConfirm) return Intent::Activate;
    if (a->id == B::kMenuBack) return Intent::Cancel;
    return Intent::None;
  }
  if (e.kind == K::PadAxis && (e.axis == 0 || e.axis == 1)) {
    int& last = e.axis == 0 ? stickX_ : stickY_;
    const int now = e.value >= kStickPress ? 1 : e.value <= -kStickPress ? -1 : 0;
    if (now == 0) {
      if (std::fabs(e.value) <= kStickRelease) last = 0;
      return Intent::None;
    }
    if (now == last) return Intent::None;
    last = now;
    if (e.axis == 0) return now < 0 ? Intent::Left : Intent::Right;
    return now < 0 ? Intent::Up : Intent::Down;
  }
  return Intent::None;
}

bool UiNavigator::handle(Engine& engine, UiSystem& ui, const PlatformEvent& e) {
  const Intent intent = intentOf(engine.bindings(), e);
  if (intent == Intent::None) return false;
  ui.layout(engine);  // only now: a stick in play sends many events a frame
  const std::vector<Target> targets = reachable(ui);
  if (intent == Intent::Cancel) return cancel(targets);
  Component* f = focused_.get();
  if (!f || std::none_of(targets.begin(), targets.end(), [f](const Target& t) { return t.widget == f; })) {
    // The first press only shows where the focus is.
    focusDefault(targets);
    return focused_.get() != nullptr;
  }
  if (intent == Intent::Activate) {
    if (auto* b = dynamic_cast<Button*>(f)) b->click();
    return true;
  }
  return move(ui, targets, intent);
}

std::vector<UiNavigator::Target> UiNavigator::reachable(const UiSystem& ui) const {
  std::vector<Target> targets;
  const Vec2 screen = ui.screenSize();
  for (const UiNode& n : ui.nodes()) {
    if (n.alpha < kMinAlpha || !n.blocksRaycasts || !n.canvas->navigation) continue;
    const Vec2 c = n.screen.centre();
    if (n.screen.w <= 0.0f || n.screen.h <= 0.0f || c.x < 0.0f || c.y < 0.0f || c.x > screen.x || c.y > screen.y)
      continue;
    for (const auto& comp : n.object->components()) {
      if (!focusable(*comp)) continue;
      if (ui.handlerAt(c) != comp.get()) continue;  // covered by something drawn over it
      targets.push_back({&n, comp.get()});
      break;
    }
  }
  return targets;
}

void UiNavigator::focusDefault(const std::vector<Target>& targets) {
  // Top-most row first, then left-most; rows are told apart by half a widget height.
  const Target* best = nullptr;
  for (const Target& t : targets) {
    if (!best) {
      best = &t;
      continue;
    }
    const ScreenRect& a = t.node->screen;
    const ScreenRect& b = best->node->screen;
    const float rowGap = 0.5f * std::min(a.h, b.h);
    if (a.y < b.y - rowGap || (std::fabs(a.y - b.y) <= rowGap && a.x < b.x)) best = &t;
  }
  focused_ = best ? Handle<Component>(best->widget) : Handle<Component>();
}

bool UiNavigator::move(const UiSystem& ui, const std::vector<Target>& targets, Intent intent) {
  Component* f = focused_.get();
  if (auto* slider = dynamic_cast<Slider*>(f); slider && (intent == Intent::Left || intent == Intent::Right)) {
    float step = (slider->maxValue - slider->minValue) / 10.0f;
    if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
    slider->setValue(slider->value + (intent == Intent::Left ? -step : step));
    return true;
  }
  const UiNode* from = ui.nodeOf(f->gameObject());
  if (!from) return false;
  const Vec2 origin = from->screen.centre();
  const Vec2 d = intent == Intent::Up     ? Vec2(0.0f, -1.0f)  // screen y grows downwards
                 : intent == Intent::Down ? Vec2(0.0f, 1.0f)
                 : intent == Intent::Left ? Vec2(-1.0f, 0.0f)
                                          : Vec2(1.0f, 0.0f);
  // Nearest along the direction, with sideways distance weighing double; widgets
  // within a 60-degree cone win over those merely on that side.
  const Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  bool bestInCone = false;
  for (const Target& t : targets) {
    if (t.widget == f) continue;
    const Vec2 v = t.node->screen.centre() - origin;
    const float along = v.x * d.x + v.y * d.y;
    if (along <= 1.0f) continue;
    const float side = std::fabs(v.x * d.y - v.y * d.x);
    const bool inCone = side <= along * 1.732f;
    const float score = along + 2.0f * side;
    if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
      best = &t;
      bestScore = score;
      bestInCone = inCone;
    }
  }
  if (!best) return false;
  focused_ = Handle<Component>(best->widget);
  return true;
}

bool UiNavigator::cancel(const std::vector<Target>& targets) {
  // The last reachable one is drawn on top: the dialog's "No" before the menu's back.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it)
    if (auto* b = dynamic_cast<Button*>(it->widget); b && b->cancel) {
      b->click();
      return true;
    }
  return false;
}

void UiNavigator::paint(const UiSystem& ui, Canvas2D& canvas) const {
  Component* f = focused_.get();
  if (!f || !focusable(*f)) return;
  const UiNode* n = ui.nodeOf(f->gameObject());
  // Hidden while something lies over it (a menu opened by a pointer): the next key
  // press moves the focus to what is on top.
  if (!n || n->alpha < kMinAlpha || ui.handlerAt(n->screen.centre()) != f) return;
  // Sized in canvas units, so the ring keeps its weight on every screen.
  const float grow = std::max(3.0f, 9.0f * n->pixelScale), thick = std::max(2.0f, 6.0f * n->pixelScale);
  // The ring follows the widget's own shape: round buttons get a circle, pills a pill.
  ScreenRect box = n->screen;
  float corner = 0.0f;
  if (const Image* image = f->gameObject().getComponent<Image>()) {
    using Kind = ImageShape::Kind;
    const float side = std::min(box.w, box.h);
    if (image->shape.kind == Kind::Circle || image->shape.kind == Kind::Ring) {
      box = {box.centre().x - side * 0.5f, box.centre().y - side * 0.5f, side, side};
      corner = side * 0.5f;
    } else if (image->shape.kind == Kind::Pill) {
      corner = side * 0.5f;
    } else if (image->shape.kind == Kind::RoundedRect) {
      corner = std::min(side * 0.5f, image->cornerRadius * n->pixelScale);
    }
  }
  const Rect r{box.x - grow, box.y - grow, box.w + 2 * grow, box.h + 2 * grow};
  const float radius = corner + grow;
  const Rect halo{r.x - thick, r.y - thick, r.w + 2 * thick, r.h + 2 * thick};
  canvas.strokeRoundedRect(halo, radius + thick, thick * 1.5f, rgba(1.0f, 0.78f, 0.2f, 0.3f * n->alpha));
  canvas.strokeRoundedRect(r, radius, thick, rgba(1.0f, 0.82f, 0.3f, n->alpha));
}

}  // namespace gr
