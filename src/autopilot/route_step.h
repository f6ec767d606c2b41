// route_step.h -- one step of a level's autopilot route, as written in the level file:
//   {"to": [x, y, z], "radius": 0.6, "jump": true, "wait": 0.5, "speed": 4}
// The ball rolls to `to` (measured on the ground plane), jumps there if asked, waits,
// then goes on to the next step.
#pragma once

#include "platform/core/field_codec.h"

namespace game {

struct RouteStep {
  gr::Vec3 to{0.0f};
  float radius = 0.6f;     // reached when this close on the ground plane
  bool jump = false;       // press jump on arrival
  bool jumpEarly = false;  // press jump as soon as this step begins (take-off on the way)
  float wait = 0.0f;       // seconds of game time to hold still after arriving
  float speed = 5.0f;      // the speed to approach with
};

}  // namespace game

template <>
struct gr::FieldCodec<game::RouteStep> {
  static void read(const nlohmann::json& j, game::RouteStep& out, LoadContext& ctx);
  static void remap(game::RouteStep&, const CloneMap&) {}
};
