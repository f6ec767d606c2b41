// ad_content.h -- what a house ad card says, and the interface through which the game
// supplies it (the engine knows nothing of tips, levels or skins).
//
// Invariant: a card is plain text and colours; the source is asked once per shown ad,
// on the main thread, and may read the game's saved progress to choose.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace gr {

struct AdCard {
  std::string headline;  // large line at the top, e.g. "Did you know?"
  std::string body;      // the message itself; may wrap over several lines
  std::string footer;    // small line under the body, e.g. a call to action
  Color background = rgba(0.010f, 0.016f, 0.060f, 1.0f);
  Color accent = rgba(0.98f, 0.78f, 0.20f, 1.0f);  // headline and frame
  Color swatch = rgba(0, 0, 0, 0);                 // a round colour sample; alpha 0: none
  Color swatchSecondary = rgba(0, 0, 0, 0);        // its inner ring; alpha 0: none
};

class AdContentSource {
 public:
  virtual ~AdContentSource() = default;
  virtual AdCard nextCard(const std::string& placementId) = 0;
};

}  // namespace gr
