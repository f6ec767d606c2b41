// leaderboard_screen.cpp -- building and removing the screen's widgets.
//
// Layout in canvas units of a 1920x1080 landscape reference, placed by anchors: the
// panel takes the middle of the screen; title, player line, up to ten rows (rank,
// score, date), the player's best and the close button stack inside it.
#include "platform/gameservices/leaderboard_screen.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gr {

namespace {

const Color kWhite = rgba(1.0f, 1.0f, 1.0f, 1.0f);
const Color kInk = rgba(0.04f, 0.04f, 0.06f, 1.0f);
const Color kPanel = rgba(0.035f, 0.05f, 0.12f, 0.97f);
const Color kGold = rgba(0.98f, 0.72f, 0.12f, 1.0f);
const Color kMuted = rgba(0.62f, 0.68f, 0.82f, 1.0f);
const Color kRowTint = rgba(1.0f, 1.0f, 1.0f, 0.05f);

GameObject& widget(Engine& engine, GameObject& parent, const std::string& name, Vec2 min, Vec2 max) {
  GameObject& o = engine.createObject(name, &parent.transform());
  auto* r = o.addComponent<RectTransform>();
  r->anchorMin = min;
  r->anchorMax = max;
  r->sizeDelta = {0.0f, 0.0f};
  return o;
}

Image* shape(GameObject& o, ImageShape::Kind kind, Color color, bool catches = false) {
  auto* img = o.addComponent<Image>();
  img->shape.kind = kind;
  img->color = color;
  img->raycastTarget = catches;
  return img;
}

Text* label(GameObject& o, const std::string& text, float size, Color color, TextAnchor align, bool bold = false) {
  auto* t = o.addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->bold = bold;
  t->bestFit = true;
  t->minFontSize = size * 0.5f;
  return t;
}

}  // namespace

std::string groupedDigits(std::int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(value);
  if (negative) digits.erase(0, 1);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

void LeaderboardScreen::open(const LeaderboardContents& contents, std::function<void()> onClose) {
  close();
  onClose_ = std::move(onClose);
  build(contents);
}

void LeaderboardScreen::build(const LeaderboardContents& c) {
  Engine& e = engine_;
  GameObject& root = e.createObject("Leaderboard Screen");
  e.keepAlive(root);
  root_ = root.handle();
  root.addComponent<Canvas>()->sortOrder = kSortOrder;

  shape(widget(e, root, "Backdrop", {0, 0}, {1, 1}), ImageShape::Kind::Rect, rgba(0, 0, 0, 0.72f), true);

  GameObject& panel = widget(e, root, "Panel", {0.22f, 0.06f}, {0.78f, 0.94f});
  Image* bg = shape(panel, ImageShape::Kind::RoundedRect, kPanel);
  bg->cornerRadius = 32.0f;
  bg->outlineColor = kGold;
  bg->outlineWidth = 5.0f;
  bg->shadow = true;

  Image* trophy = shape(widget(e, panel, "Trophy", {0.06f, 0.885f}, {0.14f, 0.965f}), ImageShape::Kind::Icon, kGold);
  trophy->shape.icon = UiIcon::Trophy;
  label(widget(e, panel, "Title", {0.16f, 0.88f}, {0.94f, 0.97f}), c.title, 64.0f, kGold, TextAnchor::MiddleLeft, true);
  const std::string who = c.signedIn ? "Signed in as " + c.playerName : "";
  label(widget(e, panel, "Player", {0.06f, 0.82f}, {0.94f, 0.875f}), who, 32.0f, kMuted, TextAnchor::MiddleLeft);

  if (!c.message.empty())
    label(widget(e, panel, "Message", {0.06f, 0.45f}, {0.94f, 0.72f}), c.message, 44.0f, kWhite,
          TextAnchor::MiddleCenter);

  const float rowTop = 0.80f, rowHeight = 0.056f;
  for (std::size_t i = 0; i < c.top.size(); ++i) {
    const LeaderboardEntry& entry = c.top[i];
    const float y1 = rowTop - rowHeight * static_cast<float>(i), y0 = y1 - rowHeight * 0.9f;
    GameObject& row = widget(e, panel, "Row " + std::to_string(i + 1), {0.05f, y0}, {0.95f, y1});
    const bool isBest = c.best && c.best->score == entry.score && c.best->player == entry.player;
    shape(row, ImageShape::Kind::RoundedRect, isBest ? rgba(0.98f, 0.72f, 0.12f, 0.18f) : kRowTint)->cornerRadius =
        12.0f;
    const Color ink = isBest ? kGold : kWhite;
    label(widget(e, row, "Rank", {0.02f, 0}, {0.12f, 1}), std::to_string(i + 1) + ".", 34.0f, ink,
          TextAnchor::MiddleLeft, true);
    label(widget(e, row, "Player", {0.12f, 0}, {0.42f, 1}), entry.player, 34.0f, ink, TextAnchor::MiddleLeft);
    label(widget(e, row, "Score", {0.42f, 0}, {0.68f, 1}), groupedDigits(entry.score), 34.0f, ink,
          TextAnchor::MiddleRight, true);
    label(widget(e, row, "Date", {0.70f, 0}, {0.98f, 1}), entry.date, 28.0f, kMuted, TextAnchor::MiddleRight);
  }

  if (c.best)
    label(widget(e, panel, "Best", {0.06f, 0.135f}, {0.94f, 0.205f}),
          "Your best: " + groupedDigits(c.best->score) + "  (" + c.best->date + ")", 40.0f, kGold,
          TextAnchor::MiddleCenter, true);

  GameObject& close = widget(e, panel, "Close", {0.36f, 0.03f}, {0.64f, 0.115f});
  Image* pill = shape(close, ImageShape::Kind::Pill, kWhite, true);
  pill->shadow = true;
  auto* button = close.addComponent<Button>();
  button->addListener([this] {
    if (onClose_) onClose_();
  });
  closeButton_ = button;
  label(widget(e, close, "Label", {0, 0}, {1, 1}), "Close", 40.0f, kInk, TextAnchor::MiddleCenter, true);
}

void LeaderboardScreen::close() {
  if (GameObject* r = root_.get()) engine_.destroy(*r);
  root_.reset();
  closeButton_.reset();
}

}  // namespace gr
