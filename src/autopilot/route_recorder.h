// route_recorder.h -- turns a played run into route steps a designer can tidy.
//
// Fed once a frame with the ball's place and what happened (a jump pressed, a gem taken,
// a teleport, the goal), it keeps the track between those moments and, when asked,
// writes steps: a point where the track turns by more than it wanders (a simplified
// polyline), a jump step where jump was pressed, a named step where a gem was taken,
// "through" where a teleport carried the ball, and "Goal" at the end. Each step's speed
// is the top speed the ball reached on its way there; a step the route goes straight on from keeps
// its speed instead of braking.
//
// Invariant: steps come in the order the run made them; a restart drops everything.
#pragma once

#include <string>
#include <vector>

#include "autopilot/route_step.h"

namespace game {

class RouteRecorder {
 public:
  // Where the ball is (ground-plane speed in units/s); samples that barely moved are skipped.
  void sample(gr::Vec3 pos, float speed);
  void jumped(gr::Vec3 pos);
  void collected(const std::string& gem, gr::Vec3 pos);
  void carriedAway(const std::string& gate, gr::Vec3 from, gr::Vec3 to);
  void reachedGoal(gr::Vec3 pos);
  void restart();  // the level started again: the run so far is dropped

  std::vector<RouteStep> steps() const;

  // How far the track may wander from a straight line before a turn becomes a point step.
  static constexpr float kTolerance = 0.7f;
  // A turn sharper than this (degrees) brakes on arrival.
  static constexpr float kBrakeTurn = 50.0f;

 private:
  struct Sample {
    gr::Vec3 pos;
    float speed;
  };
  // A moment of the run that makes a step of its own, at track sample `at`.
  struct Mark {
    std::size_t at;
    RouteStep step;
  };
  void mark(RouteStep step, gr::Vec3 pos);

  std::vector<Sample> track_;
  std::vector<Mark> marks_;
};

// A step as a level file writes it: only what differs from a step's defaults.
nlohmann::ordered_json routeStepJson(const RouteStep& step);

}  // namespace game
