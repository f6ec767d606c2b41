// route_step.h -- one step of a level's autopilot route, as written in the level file.
//
//   {"to": [x, y, z]}             roll to a point (measured on the ground plane)
//   {"to": "Gem 3"}               roll to an object by name; reached when close or gone
//   {"through": "Teleport A"}     roll into an object until the ball is carried away
//   {"push": "Block 2", "to": [x, y, z]}   get behind a block and roll it to a point
//   {"waitFor": "TNT 1"}          hold still until the object is gone (taken, broken, blown)
//   {"wait": 1.5}                 hold still for a time
// Names are those of root objects of the level. Any step may add "radius" (how close counts), "speed", "jump" (jump on
// arrival), "jumpEarly" (jump as the step begins) and "wait" (hold still after arriving).
#pragma once

#include <string>

#include "platform/core/field_codec.h"

namespace game {

struct RouteStep {
  gr::Vec3 to{0.0f};
  bool hasPoint = false;   // `to` was given as a point
  std::string target;      // `to` given as an object name
  std::string through;     // an object to roll into
  std::string push;        // a block to roll to `to`
  std::string waitFor;     // an object to wait for the end of
  float radius = 0.6f;     // reached when this close on the ground plane
  bool jump = false;       // press jump on arrival
  bool jumpEarly = false;  // press jump as soon as this step begins (take-off on the way)
  float wait = 0.0f;       // seconds of game time to hold still after arriving
  float speed = 5.0f;      // the speed to approach with
  bool keepSpeed = false;  // no braking on arrival: a point on the way

  bool holdsStill() const { return !hasPoint && target.empty() && through.empty() && push.empty(); }
  // What the step names, for messages ("Gem 3", "(4, 0, 12)", "wait").
  std::string describe() const;
};

}  // namespace game

template <>
struct gr::FieldCodec<game::RouteStep> {
  static void read(const nlohmann::json& j, game::RouteStep& out, LoadContext& ctx);
  static void remap(game::RouteStep&, const CloneMap&) {}
};
