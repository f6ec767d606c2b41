// level_scenes.h -- opening an overlay scene ("Awards", "Pause Menu", "Confirm Reward
// Video") over the level.
//
// Invariant: the level goes on whether or not the overlay could be loaded; a missing
// or broken overlay scene is reported on stderr with the loader's message, which names
// the file and what is wrong.
#pragma once

#include <string>

namespace gr {
class Component;
}

namespace game {

// Loads `sceneName` additively; false (and a message on stderr) when it cannot.
bool loadOverlayScene(const gr::Component& who, const std::string& sceneName);

}  // namespace game
