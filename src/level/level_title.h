// level_title.h -- writes the level's number and name on the HUD from the scene
// catalogue, by the position of the scene it is in. A scene that is not a level (a
// test scene) keeps the texts it has.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace game {

class LevelTitle : public gr::Component {
 public:
  gr::Handle<gr::Text> number;  // the level's number
  gr::Handle<gr::Text> title;   // the level's name

 protected:
  void awake() override;
};

}  // namespace game
