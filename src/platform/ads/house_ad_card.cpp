// house_ad_card.cpp -- building, updating and removing the card's widgets.
//
// Layout in canvas units of a 1920x1080 landscape reference, placed by anchors so the
// card fills any screen shape: a top bar (badge left, countdown or close right), the
// framed message in the middle, the progress bar under it.
#include "platform/ads/house_ad_card.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace gr {

namespace {

struct Place {
  Vec2 anchorMin{0.0f};
  Vec2 anchorMax{1.0f};
  Vec2 pivot{0.5f};
  Vec2 position{0.0f};
  Vec2 size{0.0f};
};

GameObject& widget(Engine& engine, GameObject& parent, const std::string& name, const Place& p) {
  GameObject& o = engine.createObject(name, &parent.transform());
  auto* r = o.addComponent<RectTransform>();
  r->anchorMin = p.anchorMin;
  r->anchorMax = p.anchorMax;
  r->pivot = p.pivot;
  r->anchoredPosition = p.position;
  r->sizeDelta = p.size;
  return o;
}

Place at(Vec2 anchor, Vec2 pivot, Vec2 size) {
  return Place{anchor, anchor, pivot, {0.0f, 0.0f}, size};
}
Place span(Vec2 min, Vec2 max) {
  return Place{min, max, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

Image* shape(GameObject& o, ImageShape::Kind kind, Color color) {
  auto* img = o.addComponent<Image>();
  img->shape.kind = kind;
  img->color = color;
  return img;
}

Text* label(GameObject& o, const std::string& text, float size, Color color, bool bold = false,
            TextAnchor align = TextAnchor::MiddleCenter) {
  auto* t = o.addComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->bold = bold;
  t->alignment = align;
  t->bestFit = true;
  t->minFontSize = size * 0.5f;
  return t;
}

Color mix(Color a, Color b, float t) {
  return a + (b - a) * t;
}

const Color kWhite = rgba(1.0f, 1.0f, 1.0f, 1.0f);
const Color kInk = rgba(0.04f, 0.04f, 0.06f, 1.0f);

std::string countdownLine(const AdOnScreen& ad) {
  const int n = ad.countdownSeconds();
  if (!ad.closable()) return "Close in " + std::to_string(n);
  if (ad.lengthSeconds > 0.0) return "Ends in " + std::to_string(n);
  return "";
}

}  // namespace

HouseAdCard::~HouseAdCard() {
  // The engine may already be tearing its scenes down; only drop the references.
  root_.reset();
}

void HouseAdCard::open(const AdCard& card, const AdOnScreen& ad, std::function<void()> onClose) {
  close();
  onClose_ = std::move(onClose);
  build(card, ad);
  update(ad);
}

void HouseAdCard::build(const AdCard& card, const AdOnScreen& ad) {
  Engine& e = engine_;
  GameObject& root = e.createObject("House Ad");
  e.keepAlive(root);
  root_ = root.handle();
  root.addComponent<Canvas>()->sortOrder = kSortOrder;

  // Covers the screen and catches every press.
  GameObject& backdrop = widget(e, root, "Backdrop", span({0, 0}, {1, 1}));
  Image* back = shape(backdrop, ImageShape::Kind::Rect, card.background);
  back->gradientColor = mix(card.background, kInk, 0.6f);
  back->raycastTarget = true;

  GameObject& frame = widget(e, root, "Frame", span({0.05f, 0.13f}, {0.95f, 0.84f}));
  Image* panel = shape(frame, ImageShape::Kind::RoundedRect, mix(card.background, kWhite, 0.035f));
  panel->cornerRadius = 36.0f;
  panel->outlineColor = card.accent;
  panel->outlineWidth = 6.0f;
  panel->shadow = true;
  panel->raycastTarget = false;

  const bool hasSwatch = card.swatch.a > 0.0f;
  if (hasSwatch) {
    GameObject& sw = widget(e, frame, "Swatch", at({0.17f, 0.52f}, {0.5f, 0.5f}, {340.0f, 340.0f}));
    Image* disc = shape(sw, ImageShape::Kind::Circle, card.swatch);
    disc->gradientColor = mix(card.swatch, kInk, 0.45f);
    disc->outlineColor = kWhite;
    disc->outlineWidth = 8.0f;
    disc->shadow = true;
    disc->raycastTarget = false;
    if (card.swatchSecondary.a > 0.0f) {
      GameObject& ringObject = widget(e, sw, "Ring", span({0.2f, 0.2f}, {0.8f, 0.8f}));
      Image* ring = shape(ringObject, ImageShape::Kind::Ring, card.swatchSecondary);
      ring->ringThickness = 22.0f;
      ring->raycastTarget = false;
    }
  }
  const float left = hasSwatch ? 0.33f : 0.06f;
  label(widget(e, frame, "Headline", span({left, 0.72f}, {0.94f, 0.92f})), card.headline, 84.0f, card.accent, true);
  // A short message (a level's name) stands large; a tip reads at body size.
  const float bodySize = card.body.size() < 28 ? 96.0f : 52.0f;
  Text* body = label(widget(e, frame, "Body", span({left, 0.28f}, {0.94f, 0.72f})), card.body, bodySize, kWhite,
                     card.body.size() < 28);
  body->lineSpacing = 1.1f;
  label(widget(e, frame, "Footer", span({left, 0.07f}, {0.94f, 0.26f})), card.footer, 40.0f,
        mix(kWhite, card.accent, 0.35f));

  GameObject& badge =
      widget(e, root, "Badge", at({0.05f, 0.915f}, {0.0f, 0.5f}, {ad.testMode ? 300.0f : 150.0f, 72.0f}));
  shape(badge, ImageShape::Kind::Pill, card.accent)->raycastTarget = false;
  label(widget(e, badge, "Label", span({0, 0}, {1, 1})), ad.testMode ? "TEST AD" : "AD", 38.0f, kInk, true);

  GameObject& count = widget(e, root, "Countdown", at({0.95f, 0.915f}, {1.0f, 0.5f}, {420.0f, 72.0f}));
  shape(count, ImageShape::Kind::Pill, rgba(0.0f, 0.0f, 0.0f, 0.45f))->raycastTarget = false;
  countdownObject_ = count.handle();
  countdown_ = label(widget(e, count, "Label", span({0, 0}, {1, 1})), "", 38.0f, kWhite, true);

  GameObject& close = widget(e, root, "Close", at({0.95f, 0.915f}, {1.0f, 0.5f}, {280.0f, 88.0f}));
  Image* pill = shape(close, ImageShape::Kind::Pill, kWhite);
  pill->shadow = true;
  auto* button = close.addComponent<Button>();
  button->cancel = true;  // Escape or a pad's B closes the ad once it may be closed
  button->addListener([this] {
    if (onClose_) onClose_();
  });
  closeButton_ = button;
  closeObject_ = close.handle();
  GameObject& icon =
      widget(e, close, "Icon", Place{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f}, {48.0f, 48.0f}});
  Image* cross = shape(icon, ImageShape::Kind::Icon, kInk);
  cross->shape.icon = UiIcon::Cross;
  cross->raycastTarget = false;
  closeLabel_ = label(widget(e, close, "Label", span({0.3f, 0.0f}, {0.95f, 1.0f})),
                      ad.resultIfClosed() == ShowResult::Skipped ? "Skip" : "Close", 40.0f, kInk, true);

  if (ad.lengthSeconds > 0.0) {
    GameObject& bar = widget(e, root, "Progress", span({0.05f, 0.035f}, {0.95f, 0.06f}));
    Image* track = shape(bar, ImageShape::Kind::Pill, rgba(1.0f, 1.0f, 1.0f, 0.18f));
    track->raycastTarget = false;
    progress_ = shape(widget(e, bar, "Fill", span({0, 0}, {1, 1})), ImageShape::Kind::Pill, card.accent);
    progress_->raycastTarget = false;
    if (ad.resultIfClosed() == ShowResult::Skipped)
      label(widget(e, root, "Reward Note", span({0.05f, 0.07f}, {0.95f, 0.115f})), "Watch to the end to get the reward",
            34.0f, mix(kWhite, card.accent, 0.35f));
  }
}

void HouseAdCard::update(const AdOnScreen& ad) {
  if (!root_) return;
  const std::string line = countdownLine(ad);
  if (GameObject* c = countdownObject_.get()) c->setActive(!line.empty());
  if (Text* t = countdown_.get()) t->text = line;
  if (GameObject* c = closeObject_.get()) c->setActive(ad.closable());
  // Countdown and close share the top-right corner: the countdown moves left of the button.
  if (GameObject* c = countdownObject_.get())
    if (auto* r = c->getComponent<RectTransform>()) r->anchoredPosition = {ad.closable() ? -310.0f : 0.0f, 0.0f};
  if (Image* p = progress_.get())
    p->fillAmount = static_cast<float>(ad.lengthSeconds > 0.0 ? std::min(1.0, ad.elapsed / ad.lengthSeconds) : 1.0);
}

void HouseAdCard::close() {
  if (GameObject* r = root_.get()) engine_.destroy(*r);
  root_.reset();
  closeButton_.reset();
  closeObject_.reset();
  countdownObject_.reset();
  countdown_.reset();
  closeLabel_.reset();
  progress_.reset();
}

}  // namespace gr
