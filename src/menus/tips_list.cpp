// tips_list.cpp -- one card per tip.
#include "menus/tips_list.h"

#include <cstdio>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/house_ad_content.h"
#include "vocabulary/malformed_scene.h"

namespace game {

namespace {

// Loads the tips, stacks one card per tip downwards and sizes the list to fit. A card lacking the
// named child or its Text label is left as it is.
void setLabel(gr::GameObject& card, const char* child, const std::string& text) {
  gr::Transform* t = card.transform().find(child);
  gr::Text* label = t ? t->gameObject().getComponent<gr::Text>() : nullptr;
  if (label) label->setText(text);
}

}  // namespace

void TipsList::start() {
  gr::RectTransform* list = content.get();
  requireInScene(list != nullptr && static_cast<bool>(cardTemplate), *this, "needs its content and cardTemplate");
  std::vector<HouseAdContent::Tip> tips;
  const std::string file = engine().contentDir() + "/" + HouseAdContent::kTipsFile;
  if (gr::Result r = HouseAdContent::loadTips(file, tips); !r) {
    std::fprintf(stderr, "gemroll: tips screen: %s\n", r.message().c_str());
    // With no readable tips the screen stays open without cards, and the list keeps its size.
    return;
  }
  float y = 0.0f;
  for (const HouseAdContent::Tip& tip : tips) {
    gr::GameObject* card = engine().instantiate(cardTemplate, gr::Vec3(0.0f), gr::identityQuat(), &list->transform());
    // A card that could not be made leaves no gap, because y has not advanced.
    if (!card) continue;
    setLabel(*card, "Name", tip.name);
    setLabel(*card, "Text", tip.text);
    if (auto* rt = card->getComponent<gr::RectTransform>()) {
      // At the default sizes the cards sit at 0, -244 and -488.
      rt->anchoredPosition = gr::Vec2(0.0f, -y);
      rt->sizeDelta.y = cardHeight;
    }
    y += cardHeight + spacing;
    ++cards_;
  }
  // Includes the spacing after the last card: three cards give 732.
  list->sizeDelta.y = y;
}

}  // namespace game
