// ad_card_view.h -- puts the house ad on screen: the full-screen card with its
// countdown and close button, and nothing else of the game reachable beneath it.
//
// Invariant: between open() and close() the card covers the screen and the game under
// it gets no input; after close() nothing of the card is left.
#pragma once

#include <functional>

#include "platform/ads/ad_content.h"
#include "platform/ads/house_ads_provider.h"

namespace gr {

class AdCardView {
 public:
  virtual ~AdCardView() = default;
  // `onClose` is what the card's close button does.
  virtual void open(const AdCard& card, const AdOnScreen& ad, std::function<void()> onClose) = 0;
  virtual void update(const AdOnScreen& ad) = 0;  // once per frame while open
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
};

}  // namespace gr
