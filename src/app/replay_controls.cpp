// replay_controls.cpp -- the replay bar's layout, input and drawing.
#include "replay_controls.h"

#include <algorithm>

namespace gr::app {

namespace {

// A button's height as a share of the screen's height: 9 mm of the 68 mm a 6.5-inch
// 20:9 phone is tall (the 16:9 phone is taller, so more).
constexpr float kButtonShare = 0.135f;
constexpr float kGapShare = 0.12f;  // of a button's height
// Widths in button heights: pause, the four speeds, restart, back.
constexpr std::array<float, 7> kWidths{1.0f, 1.15f, 1.15f, 1.15f, 1.15f, 2.0f, 1.7f};
const char* const kSpeedNames[] = {"0.5\u00D7", "1\u00D7", "2\u00D7", "4\u00D7"};

// Linear colours: the menus' navy, and their gold for the chosen speed.
const Color kBarColor{0.004f, 0.008f, 0.03f, 0.7f};
const Color kButtonColor{0.02f, 0.04f, 0.2f, 0.95f};
const Color kChosenColor{0.91f, 0.55f, 0.05f, 1.0f};
const Color kInk{1.0f};
const Color kChosenInk{0.008f, 0.016f, 0.07f, 1.0f};

TextStyle labelStyle(float size, Color color) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.weight = FontWeight::Bold;
  s.align = TextAlign::Center;
  s.valign = TextVAlign::Middle;
  s.wrap = false;
  return s;
}

}  // namespace

bool ReplayControls::takeRestart() {
  const bool r = restart_;
  restart_ = false;
  return r;
}

void ReplayControls::setSpeed(double speed) {
  for (std::size_t i = 0; i < kSpeeds.size(); ++i)
    if (kSpeeds[i] == speed) speedIndex_ = i;
}

ReplayControls::Layout ReplayControls::layout(float width, float height) {
  float u = height * kButtonShare;
  float total = 0.0f;
  for (float w : kWidths) total += w;
  const float gap = u * kGapShare;
  // A narrow screen shrinks the bar to fit its width.
  u = std::min(u, (width * 0.96f - gap * 8.0f) / total);
  const float barWidth = total * u + gap * 8.0f;
  Layout l;
  l.bar = Rect{(width - barWidth) * 0.5f, height - u - gap * 3.0f, barWidth, u + gap * 2.0f};
  float x = l.bar.x + gap;
  for (std::size_t i = 0; i < kWidths.size(); ++i) {
    l.parts[i] = Rect{x, l.bar.y + gap, kWidths[i] * u, u};
    x += kWidths[i] * u + gap;
  }
  return l;
}

ReplayControls::Part ReplayControls::hit(const Layout& l, Vec2 p) {
  for (std::size_t i = 0; i < l.parts.size(); ++i)
    if (l.parts[i].contains(p)) return static_cast<Part>(i);
  return Part::None;
}

void ReplayControls::press(Part part) {
  switch (part) {
    case Part::Pause:
      paused_ = !paused_;
      break;
    case Part::Speed0:
    case Part::Speed1:
    case Part::Speed2:
    case Part::Speed3:
      speedIndex_ = static_cast<std::size_t>(part) - static_cast<std::size_t>(Part::Speed0);
      break;
    case Part::Restart:
      restart_ = true;
      break;
    case Part::Back:
      quit_ = true;
      break;
    case Part::None:
      break;
  }
}

void ReplayControls::key(const std::string& name) {
  if (name == "Escape") press(Part::Back);
  if (name == "Space" || name == "P") press(Part::Pause);
  if (name == "R") press(Part::Restart);
  for (std::size_t i = 0; i < kSpeeds.size(); ++i)
    if (name == std::to_string(i + 1)) speedIndex_ = i;
}

void ReplayControls::control(const std::vector<PlatformEvent>& events, float width, float height) {
  const Layout l = layout(width, height);
  for (const PlatformEvent& e : events) {
    if (e.kind == PlatformEvent::Kind::Quit) quit_ = true;
    if (e.kind == PlatformEvent::Kind::KeyDown && !e.repeat) key(e.key);
    if (e.kind == PlatformEvent::Kind::PointerDown) press(hit(l, Vec2(e.x, e.y)));
  }
}

void ReplayControls::draw(Canvas2D& canvas, float width, float height, bool finished) const {
  const Layout l = layout(width, height);
  const float u = l.parts[0].h;
  canvas.fillRoundedRect(l.bar, u * 0.3f, kBarColor);
  for (std::size_t i = 0; i < l.parts.size(); ++i) {
    const Rect& r = l.parts[i];
    const bool chosen = i >= 1 && i <= 4 && i - 1 == speedIndex_;
    canvas.fillRoundedRect(r, u * 0.22f, chosen ? kChosenColor : kButtonColor);
  }
  // Pause shows two bars; while paused (or at the end) it shows play.
  const Rect& p = l.parts[0];
  if (paused_ || finished) {
    canvas.drawText("\u25B6", p, labelStyle(u * 0.55f, kInk));
  } else {
    const float bw = u * 0.14f, bh = u * 0.46f, top = p.y + (u - bh) * 0.5f;
    canvas.fillRoundedRect(Rect{p.x + u * 0.5f - bw * 1.5f, top, bw, bh}, bw * 0.3f, kInk);
    canvas.fillRoundedRect(Rect{p.x + u * 0.5f + bw * 0.5f, top, bw, bh}, bw * 0.3f, kInk);
  }
  for (std::size_t i = 0; i < kSpeeds.size(); ++i)
    canvas.drawText(kSpeedNames[i], l.parts[1 + i], labelStyle(u * 0.4f, i == speedIndex_ ? kChosenInk : kInk));
  canvas.drawText("Restart", l.parts[5], labelStyle(u * 0.36f, kInk));
  canvas.drawText("Back", l.parts[6], labelStyle(u * 0.36f, kInk));
}

}  // namespace gr::app
