// house_ad_card.cpp -- building, updating and removing the card's widgets.
//
// The layout is the template "Services/House Ad"; the card fills in each ad's colours
// and words and leaves out what the ad has none of.
#include "platform/ads/house_ad_card.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_overlay.h"

namespace gr {

namespace {

// Turns one ad's colours and words into a live overlay and keeps its clock-driven parts current.
// open() clears away an earlier card, stores the callback, then runs build() for the parts that
// stay fixed and update() for those that move with time. Later update() calls touch only the
// countdown, the close button and the progress bar. They reach these through handles that build()
// fills and close() resets, so each handle is checked before use.
const Color kWhite = rgba(1.0f, 1.0f, 1.0f, 1.0f);
const Color kInk = rgba(0.04f, 0.04f, 0.06f, 1.0f);

// An untimed ad that may be closed gives an empty line, which update() takes as the sign to hide
// the countdown. With a close delay of 5 and a length of 15, 2 seconds elapsed gives "Close in 3"
// and 6 seconds gives "Ends in 9".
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
  // Also empties the handles that build() may leave unset, such as progress_ for an untimed ad.
  close();
  onClose_ = std::move(onClose);
  build(card, ad);
  update(ad);
}

Result HouseAdCard::checkLayout(Engine& engine) {
  return checkOverlayTemplate(engine, kTemplate,
                              {"Backdrop", "Frame", "Frame/Swatch", "Frame/Swatch/Ring", "Frame/Headline", "Frame/Body",
                               "Frame/Footer", "Badge", "Badge/Label", "Countdown", "Countdown/Label", "Close",
                               "Close/Label", "Progress", "Progress/Fill", "Reward Note"});
}

void HouseAdCard::build(const AdCard& card, const AdOnScreen& ad) {
  Engine& e = engine_;
  GameObject* made = openOverlay(e, kTemplate, kSortOrder);
  // root_ stays empty here, so isOpen() reports false and update() returns at once.
  if (!made) return;
  GameObject& root = *made;
  root_ = root.handle();

  Image& back = overlayImage(root, "Backdrop");
  back.color = card.background;
  back.gradientColor = mixColor(card.background, kInk, 0.6f);
  Image& panel = overlayImage(root, "Frame");
  panel.color = mixColor(card.background, kWhite, 0.035f);
  panel.outlineColor = card.accent;

  const bool hasSwatch = card.swatch.a > 0.0f;
  if (hasSwatch) {
    Image& disc = overlayImage(root, "Frame/Swatch");
    disc.color = card.swatch;
    disc.gradientColor = mixColor(card.swatch, kInk, 0.45f);
    if (card.swatchSecondary.a > 0.0f)
      overlayImage(root, "Frame/Swatch/Ring").color = card.swatchSecondary;
    else
      dropOverlayPart(e, root, "Frame/Swatch/Ring");
  } else {
    dropOverlayPart(e, root, "Frame/Swatch");
  }
  // Without a swatch the words take the whole frame.
  const float left = hasSwatch ? overlayRect(root, "Frame/Headline").anchorMin.x : 0.06f;
  // With a swatch, this lines the body and footer up with the headline's own left anchor from the
  // template; without one, all three start at 0.06.
  for (const char* part : {"Frame/Headline", "Frame/Body", "Frame/Footer"}) overlayRect(root, part).anchorMin.x = left;
  Text& headline = overlayText(root, "Frame/Headline");
  headline.text = card.headline;
  headline.color = card.accent;
  // A short message (a level's name) stands large and bold; a tip reads at body size.
  Text& body = overlayText(root, "Frame/Body");
  body.text = card.body;
  // size() counts bytes, so in UTF-8 a body of 14 two-byte letters already reaches 28 and keeps
  // the template's size.
  if (card.body.size() < 28) {
    body.fontSize = 96.0f;
    body.minFontSize = 48.0f;
    body.bold = true;
  }
  Text& footer = overlayText(root, "Frame/Footer");
  footer.text = card.footer;
  footer.color = mixColor(kWhite, card.accent, 0.35f);

  overlayImage(root, "Badge").color = card.accent;
  if (ad.testMode) {
    overlayRect(root, "Badge").sizeDelta.x *= 2.0f;
    overlayText(root, "Badge/Label").text = "TEST AD";
  }

  countdownObject_ = overlayPart(root, "Countdown").handle();
  countdown_ = &overlayText(root, "Countdown/Label");

  GameObject& close = overlayPart(root, "Close");
  auto* button = close.getComponent<Button>();
  if (!button) button = close.addComponent<Button>();
  // The listener reads onClose_ at the moment of the press, not when it is added, and does nothing
  // while it is empty.
  button->addListener([this] {
    if (onClose_) onClose_();
  });
  closeButton_ = button;
  closeObject_ = close.handle();
  Text& closeLabel = overlayText(root, "Close/Label");
  // One choice at opening is enough: a timed ad gives Skipped at any moment before its end, an
  // untimed one never does.
  closeLabel.text = ad.resultIfClosed() == ShowResult::Skipped ? "Skip" : "Close";
  closeLabel_ = &closeLabel;

  if (ad.lengthSeconds > 0.0) {
    Image& fill = overlayImage(root, "Progress/Fill");
    fill.color = card.accent;
    progress_ = &fill;
    if (ad.resultIfClosed() == ShowResult::Skipped)
      overlayText(root, "Reward Note").color = mixColor(kWhite, card.accent, 0.35f);
    else
      dropOverlayPart(e, root, "Reward Note");
  } else {
    dropOverlayPart(e, root, "Progress");
    dropOverlayPart(e, root, "Reward Note");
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
  // 3 seconds of a 12-second ad fill 0.25 of the bar; the cap holds it at full if the clock runs
  // past the end.
  if (Image* p = progress_.get())
    p->fillAmount = static_cast<float>(ad.lengthSeconds > 0.0 ? std::min(1.0, ad.elapsed / ad.lengthSeconds) : 1.0);
}

// May be called with no card open, as open() does: the destroy is skipped and the resets change
// nothing. onClose_ keeps its value, since clearing it here would destroy the function in mid-call
// when the callback itself leads to close().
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
