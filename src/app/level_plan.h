// level_plan.h -- `gemroll level plan`: a top-down picture of a whole level for its
// designer. A parallel camera looks straight down over the level's floors, the HUD is
// hidden, and over the picture go a grid labelled every 5 units, the gems, the gold gem,
// the goal, the start, hazards and tip volumes, every route with its numbered steps, and
// the track the autoplay rolled along each route.
#pragma once

#include <vector>

#include "command_line.h"

namespace gr {
class Engine;
}

namespace gr::app {

// Draws `levels` into options.out as "NAME.png". Exit code.
int drawPlans(const Options& options, const std::vector<int>& levels);

}  // namespace gr::app
