// house_ad_card.h -- the house ad on screen, laid out by the template "Services/House
// Ad" (content/templates/) and filled in from the ad: a full-screen card
// with the ad's headline, message and colour sample, an "AD" badge, a countdown, a
// progress bar for ads that run a set time, and the close (or skip) button once the ad
// may be closed.
//
// The card is a canvas kept alive across scene loads, sorted above every game canvas;
// its backdrop is a raycast target covering the whole screen, so the UI system hands
// every new press to the card and nothing beneath it (menus, touch controls) sees one.
// Invariant: at most one card exists; close() removes it at the end of the frame.
#pragma once

#include "platform/ads/ad_card_view.h"
#include "platform/core/handle.h"
#include "platform/core/result.h"

namespace gr {

class Button;
class Engine;
class GameObject;
class Image;
class Text;

class HouseAdCard : public AdCardView {
 public:
  // Above any canvas a scene sets up.
  static constexpr int kSortOrder = 1 << 20;
  static constexpr const char* kTemplate = "Services/House Ad";

  // Whether the layout template loads and has every part the card fills in.
  static Result checkLayout(Engine& engine);

  explicit HouseAdCard(Engine& engine) : engine_(engine) {}
  ~HouseAdCard() override;

  void open(const AdCard& card, const AdOnScreen& ad, std::function<void()> onClose) override;
  void update(const AdOnScreen& ad) override;
  void close() override;
  bool isOpen() const override { return static_cast<bool>(root_); }

  // The card's parts (tools and tests).
  GameObject* root() const { return root_.get(); }
  Button* closeButton() const { return closeButton_.get(); }
  Text* countdownText() const { return countdown_.get(); }

 private:
  void build(const AdCard& card, const AdOnScreen& ad);

  Engine& engine_;
  Handle<GameObject> root_;
  Handle<Button> closeButton_;
  Handle<GameObject> closeObject_;
  Handle<GameObject> countdownObject_;
  Handle<Text> countdown_;
  Handle<Text> closeLabel_;
  Handle<Image> progress_;
  std::function<void()> onClose_;
};

}  // namespace gr
