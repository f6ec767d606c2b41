// route_recording.cpp -- reading a played run off the ball, the gems and the input.
#include "route_recording.h"

#include <cstdio>
#include <fstream>
#include <limits>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "level/ball.h"
#include "platform/core/engine.h"
#include "platform/input/input_registry.h"
#include "platform/physics/rigidbody.h"

namespace gr::app {

namespace {

constexpr float kCarriedAway = 2.5f;  // a jump this long in one frame is a teleport
constexpr float kTakenNear = 2.0f;    // a gem that vanished this close to the ball was taken

// Height is dropped, so a fall or a bounce adds nothing to the distances and speeds measured here.
Vec3 flat(Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// Keyed by name, so the gems of one level need distinct names: of two sharing one, only the later
// found is kept.
std::map<std::string, RouteRecording::Gem> gemsOf(const Engine& e) {
  std::map<std::string, RouteRecording::Gem> out;
  for (const char* tag : {"Gem", "GoldGem"})
    for (GameObject* g : e.findGameObjectsWithTag(tag))
      if (g->activeInHierarchy()) out[g->name()] = {g->transform().position(), tag == std::string("GoldGem")};
  return out;
}

std::string nearestTeleport(const Engine& e, Vec3 p) {
  std::string best = "Teleport";
  float bestDist = std::numeric_limits<float>::max();
  for (GameObject* g : e.findGameObjectsWithTag("Teleport"))
    if (float d = glm::length(flat(g->transform().position() - p)); d < bestDist) {
      bestDist = d;
      best = g->name();
    }
  return best;
}

}  // namespace

// level_, startTime_, gems_ and last_ keep their old values here, because the first lateFrame that
// finds begun_ false sets them afresh.
void RouteRecording::scenesReplaced(Engine&) {
  recorder_.restart();
  begun_ = false;
  tookGoldGem_ = false;
  won_ = false;
}

void RouteRecording::lateFrame(Engine& engine) {
  const auto* ball = engine.findObjectOfType<game::Ball>();
  if (!ball || won_) return;
  const Vec3 pos = ball->transform().position();
  // Filling last_ and gems_ from this same frame leaves nothing to compare, so no teleport or
  // taken gem can be noted in it.
  if (!begun_) {
    begun_ = true;
    level_ = engine.scenes().activeSceneName();
    startTime_ = engine.time().time;
    gems_ = gemsOf(engine);
    last_ = pos;
  }
  endTime_ = engine.time().time;
  // A move from x = 0 to x = 3 in one frame is over 2.5 and noted as a teleport; 0 to 2 is an
  // ordinary sample. The gate is looked up from last_, the place the ball left, not from where it
  // came out.
  if (glm::length(flat(pos - last_)) > kCarriedAway) {
    recorder_.carriedAway(nearestTeleport(engine, last_), last_, pos);
  } else {
    const auto* body = ball->gameObject().getComponent<Rigidbody>();
    recorder_.sample(pos, body ? glm::length(flat(body->velocity())) : 0.0f);
  }
  const auto* input = engine.subsystem<InputRegistry>();
  if (input && ball->isAlive && input->getButtonDown("Jump")) recorder_.jumped(pos);
  auto now = gemsOf(engine);
  // A taken gem may be gone by now, so its place comes from last frame's map. One that vanished
  // farther off is not noted. gems_ may be replaced only after this loop.
  for (const auto& [name, gem] : gems_)
    if (!now.count(name) && glm::length(flat(gem.at - pos)) < kTakenNear) {
      recorder_.collected(name, pos);
      tookGoldGem_ = tookGoldGem_ || gem.gold;
    }
  gems_ = std::move(now);
  // After the win the check at the top returns early, so the goal is noted once and endTime_ stays
  // at the winning frame.
  if (ball->win) {
    recorder_.reachedGoal(pos);
    won_ = true;
  }
  last_ = pos;
}

Result RouteRecording::write(const std::string& path) const {
  nlohmann::ordered_json steps = nlohmann::ordered_json::array();
  for (const game::RouteStep& s : recorder_.steps()) steps.push_back(game::routeStepJson(s));
  char took[32];
  std::snprintf(took, sizeof took, "%.1f s", endTime_ - startTime_);
  // The level name stands in quotes here; dump() below escapes them, so the written text stays
  // valid JSON.
  const std::string comment = "recorded from a run of \"" + level_ + "\" (" + took + (won_ ? ", won" : ", not won") +
                              "): paste into the level's \"Autopilot\" object and tidy";
  std::ofstream out(path);
  if (!out) return Result::fail("--record-route: cannot write " + path);
  // One step a line, so that a designer can tidy them.
  // A run that took the gold gem is a "gold" route, which answers the reward video.
  out << "{\"type\": \"AutopilotRoute\", \"route\": \"" << (tookGoldGem_ ? "gold" : "main") << "\", "
      << (tookGoldGem_ ? "\"takeGoldGem\": true, " : "") << "\"comment\": " << nlohmann::json(comment).dump()
      << ", \"steps\": [\n";
  for (std::size_t i = 0; i < steps.size(); ++i)
    out << "  " << steps[i].dump() << (i + 1 < steps.size() ? ",\n" : "\n");
  out << "]}\n";
  if (!out) return Result::fail("--record-route: cannot write " + path);
  return Result::ok();
}

}  // namespace gr::app
