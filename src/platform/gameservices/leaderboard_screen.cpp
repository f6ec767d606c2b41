// leaderboard_screen.cpp -- building and removing the screen's widgets.
//
// The layout is the templates "Services/Leaderboard Screen" and "Services/Leaderboard
// Row"; the screen fills in the board, one row copy per entry.
#include "platform/gameservices/leaderboard_screen.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_overlay.h"

namespace gr {

namespace {

const Color kGold = rgba(0.98f, 0.72f, 0.12f, 1.0f);
const Color kBestTint = rgba(0.98f, 0.72f, 0.12f, 0.18f);
// Row k (from 0) sits this far under the first, whose top is the row template's.
constexpr float kRowStep = 0.056f;

}  // namespace

// Commas go where the digits left are a multiple of three: for -12345 the sign is cut off, "12345"
// gets one at i = 2 (5 - 2 = 3), and the result is "-12,345". Cutting the sign from the text
// avoids negating the value, which would overflow for the smallest int64.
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

// The old screen goes first, so there is never a second one. close() does not call onClose_, so
// replacing a screen does not notify the previous opener.
void LeaderboardScreen::open(const LeaderboardContents& contents, std::function<void()> onClose) {
  close();
  onClose_ = std::move(onClose);
  build(contents);
}

Result LeaderboardScreen::checkLayout(Engine& engine) {
  // These names are the parts build() looks up, and the row's list below likewise; a part added
  // there belongs here too, so that a template lacking it is refused at set-up.
  if (Result r = checkOverlayTemplate(
          engine, kTemplate,
          {"Panel", "Panel/Title", "Panel/Player", "Panel/Message", "Panel/Best", "Panel/Close", "Panel/Close/Label"});
      !r)
    return r;
  return checkOverlayTemplate(engine, kRowTemplate, {"Rank", "Player", "Score", "Date"});
}

void LeaderboardScreen::build(const LeaderboardContents& c) {
  Engine& e = engine_;
  GameObject* made = openOverlay(e, kTemplate, kSortOrder);
  // root_ is still empty here, so isOpen() stays false when the template cannot be made.
  if (!made) return;
  GameObject& root = *made;
  root_ = root.handle();

  overlayText(root, "Panel/Title").text = c.title;
  overlayText(root, "Panel/Player").text = c.signedIn ? "Signed in as " + c.playerName : "";
  if (c.message.empty())
    dropOverlayPart(e, root, "Panel/Message");
  else
    overlayText(root, "Panel/Message").text = c.message;

  GameObject& panel = overlayPart(root, "Panel");
  for (std::size_t i = 0; i < c.top.size(); ++i) {
    GameObject* copy = e.instantiate(kRowTemplate, Vec3(0.0f), identityQuat(), &panel.transform());
    if (!copy) break;
    GameObject& row = *copy;
    const LeaderboardEntry& entry = c.top[i];
    row.setName("Row " + std::to_string(i + 1));
    RectTransform& place = overlayRect(row, "");
    // Both anchors move by the same amount, which keeps the row's height: the third row (i = 2)
    // sits 2 * 0.056 = 0.112 below the first.
    const float down = kRowStep * static_cast<float>(i);
    place.anchorMin.y -= down;
    place.anchorMax.y -= down;
    // Score and player are enough to find the row, as the table holds that pair once per
    // leaderboard. When the best score is not among the listed rows, none is tinted.
    const bool isBest = c.best && c.best->score == entry.score && c.best->player == entry.player;
    if (isBest) overlayImage(row, "").color = kBestTint;
    overlayText(row, "Rank").text = std::to_string(i + 1) + ".";
    overlayText(row, "Player").text = entry.player;
    overlayText(row, "Score").text = groupedDigits(entry.score);
    overlayText(row, "Date").text = entry.date;
    if (isBest)
      for (const char* part : {"Rank", "Player", "Score"}) overlayText(row, part).color = kGold;
  }

  if (c.best)
    overlayText(root, "Panel/Best").text = "Your best: " + groupedDigits(c.best->score) + "  (" + c.best->date + ")";
  else
    dropOverlayPart(e, root, "Panel/Best");

  auto* button = overlayPart(root, "Panel/Close").getComponent<Button>();
  // The button does not remove the screen itself; it tells the opener, whose callback is expected
  // to call close().
  button->addListener([this] {
    if (onClose_) onClose_();
  });
  closeButton_ = button;
}

// May run from inside onClose_, when the button's callback closes the screen, so onClose_ is not
// cleared here: that would destroy the function while it is running. With no screen open there is
// nothing to destroy.
void LeaderboardScreen::close() {
  if (GameObject* r = root_.get()) engine_.destroy(*r);
  root_.reset();
  closeButton_.reset();
}

}  // namespace gr
