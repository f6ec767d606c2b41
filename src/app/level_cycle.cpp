// level_cycle.cpp -- the levels with a route, found once from their files.
#include "level_cycle.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "presentation/level_changer.h"

namespace gr::app {

namespace {
bool fileHasRoute(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str().find("\"AutopilotRoute\"") != std::string::npos;
}
}  // namespace

LevelCycle::LevelCycle(Engine& engine) : engine_(engine) {
  const SceneManager& scenes = engine.scenes();
  for (int pos = 1; pos < scenes.sceneCount(); ++pos)
    if (fileHasRoute(engine.config().contentDir + "/" + scenes.scenePathByIndex(pos))) positions_.push_back(pos);
  // Start after the level the run opened with.
  const int current = scenes.activeSceneIndex();
  for (std::size_t i = 0; i < positions_.size(); ++i)
    if (positions_[i] == current) next_ = i + 1;
}

int LevelCycle::openNext() {
  if (positions_.empty()) return -1;
  if (next_ >= positions_.size()) {
    next_ = 0;
    ++cycles_;
    // The soak tool reads this to tell the warm-up from the steady state.
    std::printf("loop: cycle %d done\n", cycles_);
    std::fflush(stdout);
  }
  const int position = positions_[next_++];
  // Through the game's own transition, as a player's next level: it clears the input
  // lock and the pause a won level leaves behind.
  if (auto* changer = engine_.findObjectOfType<game::LevelChanger>()) {
    changer->FadeToLevel(position);
    return position;
  }
  return engine_.scenes().loadScene(std::to_string(position)) ? position : -1;
}

}  // namespace gr::app
