// input_registry.cpp -- feeds, the per-frame latch and the device bindings.
#include "platform/input/input_registry.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/platform_event.h"
#include "platform/input/device_bindings.h"

namespace gr {

namespace {

// The value of largest magnitude; the first one wins a tie.
float strongest(float a, float b) {
  return std::fabs(b) > std::fabs(a) ? b : a;
}

// Starts at 0, so an axis without feeds reads 0. The map runs by ascending source id, so on a tie
// the lower id wins: keyboard (1) at 1 against pad (2) at -1 gives 1.
float strongestOf(const std::map<InputRegistry::SourceId, float>& feeds) {
  float v = 0.0f;
  for (const auto& [source, value] : feeds) v = strongest(v, value);
  return v;
}

void setFeed(std::map<InputRegistry::SourceId, float>& feeds, InputRegistry::SourceId source, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  // A zero feed is erased, not stored, so the map holds only deflected sources. Two held actions
  // summing to 2 are clamped to 1 first; opposite ones summing to 0 end here.
  if (value == 0.0f)
    feeds.erase(source);
  else
    feeds[source] = value;
}

}  // namespace

InputRegistry::InputRegistry() {
  // The names the game reads exist from the start, so they latch to 0 every frame.
  axisNamed(bindings::kHorizontal);
  axisNamed(bindings::kVertical);
  buttonNamed(bindings::kJump);
  buttonNamed(bindings::kFire1);
}

InputRegistry* InputRegistry::of(const Engine& engine) {
  return engine.subsystem<InputRegistry>();
}

// --- reading -------------------------------------------------------------------

float InputRegistry::getAxis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.value;
}

float InputRegistry::getAxisRaw(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.raw;
}

bool InputRegistry::getButton(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool InputRegistry::getButtonDown(const std::string& name) const {
  auto it = buttons_.find(name);
  // downFrame starts at 0, so without the frame_ test an untouched button would read as just
  // pressed before the first latch.
  return it != buttons_.end() && frame_ != 0 && it->second.downFrame == frame_;
}

bool InputRegistry::getButtonUp(const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && frame_ != 0 && it->second.upFrame == frame_;
}

// --- feeding -------------------------------------------------------------------

InputRegistry::SourceId InputRegistry::newSource() {
  // Ids count up from 100, which keeps them clear of the two device ids; scenesReplaced tells
  // controls from devices by that bound.
  return nextSource_++;
}

InputRegistry::Axis& InputRegistry::axisNamed(const std::string& name) {
  return axes_[name];
}
InputRegistry::Button& InputRegistry::buttonNamed(const std::string& name) {
  return buttons_[name];
}

void InputRegistry::setAxis(SourceId source, const std::string& axis, float value) {
  setFeed(axisNamed(axis).analog, source, value);
}

void InputRegistry::setDigitalAxis(SourceId source, const std::string& axis, float value) {
  setFeed(axisNamed(axis).digital, source, value);
}

void InputRegistry::pressButton(SourceId source, const std::string& name) {
  Button& b = buttonNamed(name);
  // A new press counts only when no source holds the button and the last latch had it up. A second
  // source joining, or a release and press of a held button between two latches, gives no extra
  // down frame.
  if (b.holders.empty() && !b.held) b.pressedSinceLatch = true;
  b.holders.insert(source);
}

void InputRegistry::releaseButton(SourceId source, const std::string& name) {
  auto it = buttons_.find(name);
  // Only the holder goes; pressedSinceLatch stays set, so a tap shorter than a frame still reaches
  // the next latch.
  if (it != buttons_.end()) it->second.holders.erase(source);
}

bool InputRegistry::holds(SourceId source, const std::string& name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.holders.count(source) != 0;
}

void InputRegistry::releaseSource(SourceId source) {
  for (auto& [name, a] : axes_) {
    a.analog.erase(source);
    a.digital.erase(source);
  }
  for (auto& [name, b] : buttons_) b.holders.erase(source);
}

void InputRegistry::releaseAll() {
  for (auto& [name, a] : axes_) {
    a.analog.clear();
    a.digital.clear();
  }
  for (auto& [name, b] : buttons_) b.holders.clear();
  // The remembered keys and pad buttons must go as well, or the next refreshDeviceFeeds would feed
  // them again.
  keysHeld_.clear();
  padButtonsHeld_.clear();
  padStick_ = Vec2(0.0f);
}

void InputRegistry::setAxisSettings(const std::string& axis, AxisSettings settings) {
  axisNamed(axis).settings = settings;
}

InputRegistry::AxisSettings InputRegistry::axisSettings(const std::string& axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? AxisSettings{} : it->second.settings;
}

// --- latch ---------------------------------------------------------------------

void InputRegistry::stepSmoothing(Axis& a, float dt) {
  const float target = std::clamp(strongestOf(a.digital), -1.0f, 1.0f);
  float& s = a.smoothedDigital;
  if (target != 0.0f) {
    // With s at 0.6, target -1, sensitivity 3 and a step of 0.1 s, snap drops s to 0 and the
    // result is -0.3; without snap it would be 0.3.
    if (a.settings.snap && s != 0.0f && (s > 0.0f) != (target > 0.0f)) s = 0.0f;
    s = moveTowards(s, target, a.settings.sensitivity * dt);
  } else {
    s = moveTowards(s, 0.0f, a.settings.gravity * dt);
  }
}

void InputRegistry::latch(std::uint64_t frame, float realDelta) {
  frame_ = frame;
  for (auto& [name, a] : axes_) {
    stepSmoothing(a, realDelta);
    const float analog = strongestOf(a.analog);
    // The digital value comes first and so wins a tie with the analogue one. Smoothing has to run
    // before this, as value reads smoothedDigital.
    a.raw = strongest(strongestOf(a.digital), analog);
    a.value = strongest(a.smoothedDigital, analog);
  }
  for (auto& [name, b] : buttons_) {
    const bool wasHeld = b.held;
    // A tap with no holder left still counts as held here. Pressed and released before the latch
    // of frame 10, it gets downFrame 10; at the latch of frame 11 it is no longer held and gets
    // upFrame 11.
    b.held = !b.holders.empty() || b.pressedSinceLatch;
    if (b.pressedSinceLatch) b.downFrame = frame;
    if (wasHeld && !b.held) b.upFrame = frame;
    b.pressedSinceLatch = false;
  }
}

void InputRegistry::afterEvents(Engine& engine) {
  // A rebinding may come without any input event, so the table is checked again before the values
  // are fixed for the frame.
  followBindings(engine);
  latch(engine.time().frameCount, engine.time().unscaledDeltaTime);
}

void InputRegistry::scenesReplaced(Engine& /*engine*/) {
  // The controls of the old scene are gone with it: nothing they held stays held.
  // Keys and pads stay as they are (the player may still hold them).
  for (auto& [name, a] : axes_) {
    std::erase_if(a.analog, [](const auto& f) { return f.first >= kFirstControlSource; });
    std::erase_if(a.digital, [](const auto& f) { return f.first >= kFirstControlSource; });
  }
  for (auto& [name, b] : buttons_) std::erase_if(b.holders, [](SourceId s) { return s >= kFirstControlSource; });
}

// --- devices -------------------------------------------------------------------

void InputRegistry::setBlocked(bool blocked) {
  if (blocked && !blocked_) releaseAll();
  blocked_ = blocked;
}

void InputRegistry::handleEvent(Engine& engine, const PlatformEvent& e) {
  using K = PlatformEvent::Kind;
  followBindings(engine);
  // Key and pad releases are dropped too while blocked; they leave no key stuck, because
  // setBlocked emptied the held sets when the block began.
  if (blocked_ && e.kind != K::FocusLost && e.kind != K::FocusGained && e.kind != K::Resized && e.kind != K::Quit)
    return;
  switch (e.kind) {
    case K::KeyDown:
      // Repeats are skipped so that a key held across releaseAll does not press itself again.
      if (!e.repeat) keyChanged(e.key, true);
      break;
    case K::KeyUp:
      keyChanged(e.key, false);
      break;
    case K::PadButtonDown:
      padButtonChanged(e.button, true);
      break;
    case K::PadButtonUp:
      padButtonChanged(e.button, false);
      break;
    case K::PadAxis:
      padStickChanged(e.axis, e.value);
      break;
    case K::FocusLost:
      releaseAll();
      break;
    default:
      break;
  }
}

void InputRegistry::keyChanged(const std::string& key, bool down) {
  if (down)
    keysHeld_.insert(key);
  else
    keysHeld_.erase(key);
  refreshDeviceFeeds();
}

void InputRegistry::padButtonChanged(const std::string& button, bool down) {
  if (down)
    padButtonsHeld_.insert(button);
  else
    padButtonsHeld_.erase(button);
  refreshDeviceFeeds();
}

void InputRegistry::padStickChanged(int axis, float value) {
  if (axis == 0) padStick_.x = value;
  if (axis == 1) padStick_.y = value;
  // A radial dead zone, rescaled so the value grows from 0 at its edge.
  Vec2 v = padStick_;
  // With the dead zone at 0.2, a stick at (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5. A centred stick
  // takes the first branch, which avoids dividing by a zero length; the zone is capped at 0.95, so
  // 1 - padDeadZone_ stays above 0.
  const float len = glm::length(v);
  if (len <= padDeadZone_) {
    v = Vec2(0.0f);
  } else {
    const float scaled = std::min(1.0f, (len - padDeadZone_) / (1.0f - padDeadZone_));
    v *= scaled / len;
  }
  setAxis(kGamepad, bindings::kHorizontal, v.x);
  setAxis(kGamepad, bindings::kVertical, -v.y);  // the pad reports down as positive
}

// Rebuilds both devices' digital feeds from the held sets rather than applying one change, so key
// events and rebinding share this path. Several inputs on one action count once, while opposite
// actions cancel: -1 and 1 sum to 0.
void InputRegistry::refreshDeviceFeeds() {
  struct Device {
    SourceId source;
    BindingDevice kind;
    const std::set<std::string>& held;
  };
  const Device devices[] = {{kKeyboard, BindingDevice::Keyboard, keysHeld_},
                            {kGamepad, BindingDevice::Pad, padButtonsHeld_}};
  bindingsVersion_ = bindings_->version();
  for (const Device& d : devices) {
    std::map<std::string, float> axisSum;
    std::map<std::string, bool> buttonHeld;
    for (const ActionBinding& a : bindings_->actions()) {
      if (a.group != BindingGroup::Play || a.feed.empty()) continue;
      bool held = false;
      for (const std::string& input : d.held) held = held || a.holds(d.kind, input);
      if (a.direction != 0.0f) {
        axisSum[a.feed] += held ? a.direction : 0.0f;  // every bound axis gets a value, so a release clears it
      } else {
        buttonHeld[a.feed] = buttonHeld[a.feed] || held;
      }
    }
    for (const auto& [axis, sum] : axisSum) setDigitalAxis(d.source, axis, sum);
    for (const auto& [button, held] : buttonHeld) {
      // Each device is a single holder however many of its inputs are down: letting go of one of
      // two keys for a button keeps it held.
      if (held && !holds(d.source, button)) pressButton(d.source, button);
      if (!held && holds(d.source, button)) releaseButton(d.source, button);
    }
  }
}

void InputRegistry::followBindings(const Engine& engine) {
  const ActionBindings* now = &engine.bindings();
  // The address is compared as well, since two tables may carry the same version number.
  if (now == bindings_ && now->version() == bindingsVersion_) return;
  bindings_ = now;
  refreshDeviceFeeds();  // a key held across a rebind now drives what it is bound to
}

// --- shorthands ----------------------------------------------------------------

namespace Input {
namespace {
// Looked up on each call, so the shorthands follow a change of the current engine.
const InputRegistry* current() {
  const Engine* e = Engine::current();
  return e ? InputRegistry::of(*e) : nullptr;
}
}  // namespace
float getAxis(const std::string& name) {
  return current() ? current()->getAxis(name) : 0.0f;
}
float getAxisRaw(const std::string& name) {
  return current() ? current()->getAxisRaw(name) : 0.0f;
}
bool getButton(const std::string& name) {
  return current() && current()->getButton(name);
}
bool getButtonDown(const std::string& name) {
  return current() && current()->getButtonDown(name);
}
bool getButtonUp(const std::string& name) {
  return current() && current()->getButtonUp(name);
}
}  // namespace Input

}  // namespace gr
