// tips_list.h -- fills the tips screen with one card per tutorial tip, in the order of
// the game's tips file, stacked from the top of a scrolling list.
//
// Invariant: the card texts come from the tips file (text/tutorial_tips.json), the same
// texts the tutorial pop-ups show; a missing or malformed file is reported naming it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/template_ref.h"

namespace gr {
class RectTransform;
}

namespace game {

class TipsList : public gr::Component {
 public:
  gr::TemplateRef cardTemplate;           // a card with children "Name" and "Text" (Text labels)
  gr::Handle<gr::RectTransform> content;  // the list the cards are stacked in
  float cardHeight = 220.0f;              // canvas units
  float spacing = 24.0f;

  int cardCount() const { return cards_; }

 protected:
  void start() override;

 private:
  int cards_ = 0;
};

}  // namespace game
