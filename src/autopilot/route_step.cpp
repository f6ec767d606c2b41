// route_step.cpp -- reading route steps from level files.
#include "autopilot/route_step.h"

#include <cstdio>

namespace game {

// Fills a RouteStep from one JSON object and gives a step a short label for messages. Absent keys
// leave their fields as the caller passed them, and the combination of keys is judged after the
// loop, so their order in the object does not matter. The label tests push before the point, since
// a push step has both and is named by its block.
std::string RouteStep::describe() const {
  if (!push.empty()) return "push " + push;
  if (!through.empty()) return "through " + through;
  if (!waitFor.empty()) return "wait for " + waitFor;
  if (!target.empty()) return target;
  if (!hasPoint) return "wait";
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", to.x, to.y, to.z);
  return buf;
}

}  // namespace game

void gr::FieldCodec<game::RouteStep>::read(const nlohmann::json& j, game::RouteStep& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("a route step is {\"to\": [x, y, z] or \"Name\", ...}");
  auto name = [&](const nlohmann::json& v, std::string& into) { FieldCodec<std::string>::read(v, into, ctx); };
  for (auto it = j.begin(); it != j.end(); ++it) {
    PathPart p(ctx, it.key());
    const std::string& k = it.key();
    if (k == "to" && it.value().is_string()) {
      name(it.value(), out.target);
    } else if (k == "to") {
      // The flag is needed because (0, 0, 0) is both the default and a point a level may ask for.
      FieldCodec<Vec3>::read(it.value(), out.to, ctx);
      out.hasPoint = true;
    } else if (k == "through") {
      name(it.value(), out.through);
    } else if (k == "push") {
      name(it.value(), out.push);
    } else if (k == "waitFor") {
      name(it.value(), out.waitFor);
    } else if (k == "radius") {
      FieldCodec<float>::read(it.value(), out.radius, ctx);
    } else if (k == "jump") {
      FieldCodec<bool>::read(it.value(), out.jump, ctx);
    } else if (k == "jumpEarly") {
      FieldCodec<bool>::read(it.value(), out.jumpEarly, ctx);
    } else if (k == "wait") {
      FieldCodec<float>::read(it.value(), out.wait, ctx);
    } else if (k == "keepSpeed") {
      FieldCodec<bool>::read(it.value(), out.keepSpeed, ctx);
    } else if (k == "speed") {
      FieldCodec<float>::read(it.value(), out.speed, ctx);
    } else {
      ctx.fail("unknown key \"" + k + "\" in a route step");
    }
  }
  // "to" counts once in either form, so "Gem 3" with "through" gives 2 and is refused below.
  const int kinds = int(out.hasPoint || !out.target.empty()) + int(!out.through.empty()) + int(!out.waitFor.empty());
  // A push to an object's name leaves hasPoint false and is refused here too.
  if (!out.push.empty() && !out.hasPoint) ctx.fail("a push step needs \"to\": the point to roll the block to");
  if (out.push.empty() && kinds > 1) ctx.fail("a route step goes \"to\", \"through\" or \"waitFor\", one of them");
  // {"wait": 1.5} has kinds 0 and passes; {"jump": true} alone does not.
  if (kinds == 0 && out.push.empty() && out.wait <= 0.0f)
    ctx.fail("a route step needs \"to\", \"through\", \"push\", \"waitFor\" or \"wait\"");
}
