// level_title.cpp -- the HUD's number and name from the level catalogue.
#include "level/level_title.h"

#include "platform/core/scene.h"
#include "vocabulary/level_catalogue.h"

namespace game {

void LevelTitle::awake() {
  const gr::Scene* scene = gameObject().scene();
  const int position = scene ? LevelCatalogue::levelPosition(scene->name()) : -1;
  if (position < 0) return;
  if (gr::Text* n = number.get()) n->text = std::to_string(position);
  if (gr::Text* t = title.get()) t->text = LevelCatalogue::levelName(position);
}

}  // namespace game
