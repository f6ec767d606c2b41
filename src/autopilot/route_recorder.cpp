// route_recorder.cpp -- a played run's track simplified into route steps.
#include "autopilot/route_recorder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace game {

namespace {

constexpr float kSkip = 0.05f;  // samples closer than this to the last add nothing
constexpr float kSlowest = 2.0f, kFastest = 10.0f;
constexpr float kPi = 3.14159265f;

gr::Vec3 flat(gr::Vec3 v) {
  return {v.x, 0.0f, v.z};
}

// Distance of p from the segment a-b on the ground plane.
float offLine(gr::Vec3 p, gr::Vec3 a, gr::Vec3 b) {
  const gr::Vec3 ab = flat(b - a), ap = flat(p - a);
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 1e-8f ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(ap - ab * t);
}

double tidy(float v) {
  const double r = std::round(static_cast<double>(v) * 10.0) / 10.0;
  return r == 0.0 ? 0.0 : r;  // never "-0"
}

}  // namespace

void RouteRecorder::sample(gr::Vec3 pos, float speed) {
  if (!track_.empty() && glm::length(flat(pos - track_.back().pos)) < kSkip) return;
  track_.push_back({pos, speed});
}

void RouteRecorder::mark(RouteStep step, gr::Vec3 pos) {
  const float speed = track_.empty() ? 0.0f : track_.back().speed;
  if (track_.empty() || glm::length(flat(pos - track_.back().pos)) >= kSkip) track_.push_back({pos, speed});
  marks_.push_back({track_.size() - 1, std::move(step)});
}

void RouteRecorder::jumped(gr::Vec3 pos) {
  RouteStep s;
  s.to = pos;
  s.hasPoint = true;
  s.jump = true;
  mark(s, pos);
}

void RouteRecorder::collected(const std::string& gem, gr::Vec3 pos) {
  RouteStep s;
  s.target = gem;
  mark(s, pos);
}

void RouteRecorder::carriedAway(const std::string& gate, gr::Vec3 from, gr::Vec3 to) {
  RouteStep s;
  s.through = gate;
  mark(s, from);
  track_.push_back({to, 0.0f});  // the next stretch starts at the exit
}

void RouteRecorder::reachedGoal(gr::Vec3 pos) {
  RouteStep s;
  s.target = "Goal";
  mark(s, pos);
}

void RouteRecorder::restart() {
  track_.clear();
  marks_.clear();
}

std::vector<RouteStep> RouteRecorder::steps() const {
  if (track_.empty()) return {};
  // The track's corners between two marks: the sample farthest off the straight line,
  // kept while it is farther than the tolerance, recursively.
  struct Vertex {
    std::size_t at;
    int mark;  // index into marks_, or -1 for a plain point
  };
  std::vector<Vertex> vertices;
  auto corners = [&](std::size_t a, std::size_t b) {
    std::vector<std::size_t> found;
    std::vector<std::pair<std::size_t, std::size_t>> todo{{a, b}};
    while (!todo.empty()) {
      auto [i, j] = todo.back();
      todo.pop_back();
      float worst = kTolerance;
      std::size_t at = 0;
      for (std::size_t k = i + 1; k < j; ++k)
        if (float d = offLine(track_[k].pos, track_[i].pos, track_[j].pos); d > worst) {
          worst = d;
          at = k;
        }
      if (at == 0) continue;
      found.push_back(at);
      todo.push_back({i, at});
      todo.push_back({at, j});
    }
    std::sort(found.begin(), found.end());
    for (std::size_t k : found) vertices.push_back({k, -1});
  };
  std::vector<std::size_t> stretchStart{0};  // where each vertex's stretch began
  std::size_t start = 0;
  for (std::size_t m = 0; m < marks_.size(); ++m) {
    if (marks_[m].at < start) continue;
    corners(start, marks_[m].at);
    vertices.push_back({marks_[m].at, static_cast<int>(m)});
    start = marks_[m].step.through.empty() ? marks_[m].at : marks_[m].at + 1;
  }
  const std::size_t last = track_.size() - 1;
  if (start < last) {  // the run ended away from the goal: roll to where it ended
    corners(start, last);
    vertices.push_back({last, -1});
  }

  std::vector<RouteStep> out;
  std::size_t from = 0;  // the sample the current stretch started from
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const Vertex& x = vertices[v];
    RouteStep s;
    if (x.mark >= 0) {
      s = marks_[static_cast<std::size_t>(x.mark)].step;
    } else {
      s.to = track_[x.at].pos;
      s.hasPoint = true;
    }
    if (s.hasPoint) s.to.y -= 0.5f;  // the floor under the ball's centre, as a level writes points
    float top = track_[x.at].speed;  // the pace the ball reached on the way there
    for (std::size_t k = from + 1; k <= x.at; ++k) top = std::max(top, track_[k].speed);
    s.speed = std::clamp(std::round(top * 2.0f) / 2.0f, kSlowest, kFastest);
    // Going straight on from here: no braking on arrival.
    if (s.through.empty() && v + 1 < vertices.size()) {
      const gr::Vec3 in = flat(track_[x.at].pos - track_[from].pos);
      const gr::Vec3 onward = flat(track_[vertices[v + 1].at].pos - track_[x.at].pos);
      if (glm::length(in) > 1e-3f && glm::length(onward) > 1e-3f) {
        const float c = glm::dot(in, onward) / (glm::length(in) * glm::length(onward));
        s.keepSpeed = std::acos(std::clamp(c, -1.0f, 1.0f)) * 180.0f / kPi < kBrakeTurn;
      }
    }
    if (s.jump || s.target == "Goal") s.keepSpeed = true;  // take off and roll in at speed
    out.push_back(s);
    from = s.through.empty() ? x.at : x.at + 1;
  }
  return out;
}

nlohmann::ordered_json routeStepJson(const RouteStep& s) {
  const RouteStep defaults;
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (!s.push.empty()) j["push"] = s.push;
  if (s.hasPoint)
    j["to"] = {tidy(s.to.x), tidy(s.to.y), tidy(s.to.z)};
  else if (!s.target.empty())
    j["to"] = s.target;
  if (!s.through.empty()) j["through"] = s.through;
  if (!s.waitFor.empty()) j["waitFor"] = s.waitFor;
  if (s.radius != defaults.radius) j["radius"] = tidy(s.radius);
  if (s.speed != defaults.speed) j["speed"] = tidy(s.speed);
  if (s.keepSpeed) j["keepSpeed"] = true;
  if (s.jumpEarly) j["jumpEarly"] = true;
  if (s.jump) j["jump"] = true;
  if (s.wait > 0.0f) j["wait"] = tidy(s.wait);
  return j;
}

}  // namespace game
