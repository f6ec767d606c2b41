// level_check.cpp -- what a level must be: its pieces counted, placed and named against
// the game's tables. Each check adds plain lines a designer can act on.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "autopilot/autopilot_route.h"
#include "level/ball.h"
#include "level/goal.h"
#include "level/plane_detector.h"
#include "level_tool.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template_library.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "presentation/music_and_sky_table.h"
#include "presentation/music_and_skybox.h"
#include "vocabulary/global_constants.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/tags.h"
#include "vocabulary/timer.h"

namespace gr::app {

namespace {

using Faults = std::vector<std::string>;
using GC = game::GlobalConstants;

// Both ends are allowed: 3 and 10 gems pass, 2 and 11 are reported. Gold gems carry a tag of their
// own and do not count here.
constexpr int kFewestGems = 3;
constexpr int kMostGems = 10;
// Positions from here on need exactly one gold gem; earlier ones may have one or none.
constexpr int kFirstGoldGemLevel = 6;  // "Shapes"
// A route this many units of path per second of gold time is plausible (the design asks
// for about 4 to 6; the ball tops out near 7).
constexpr float kSlowestRoute = 1.5f;
// For a gold time of 30 s the two limits accept a route of 45 to 240 units.
constexpr float kFastestRoute = 8.0f;
constexpr float kOverlap = 0.1f;  // solids may touch; deeper than this they overlap

// Built on the first call and kept. checkNames compares a level's tip text with these whole
// strings, so a new tip must be added here before a level may use it.
const std::set<std::string>& tipNames() {
  static const std::set<std::string> tips = {
      GC::TUT_PRECISION,  GC::TUT_GOLD_GEMS, GC::TUT_JUMP,       GC::TUT_GOAL,       GC::TUT_FALL,  GC::TUT_BLOCKS,
      GC::TUT_CONTROLS,   GC::TUT_CONSUMERS, GC::TUT_DESTROYERS, GC::TUT_JUMP_SPEED, GC::TUT_HOLES, GC::TUT_CHASERS,
      GC::TUT_TELEBLOCKS, GC::TUT_TELEPORTS, GC::TUT_GLASS,      GC::TUT_TNT,        GC::TUT_GIANT};
  return tips;
}

// Names the game finds objects by, anywhere in the open scenes.
const std::set<std::string>& lookedUpNames() {
  static const std::set<std::string> names = {"Counter", "Yes"};
  return names;
}

// Every value reaches snprintf as a double, so a format may use only floating conversions such as
// %g or %.1f, never %d or %s. Values the format does not mention are ignored. The text is cut at
// 159 characters, which is why callers join object names on outside.
std::string fmt(const char* f, double a, double b = 0, double c = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

// Keeps only the active scene's objects, so whatever lives in other open scenes is neither counted
// nor checked through this list. The pointers are borrowed and hold only while the level stays
// open.
std::vector<GameObject*> levelObjects(Engine& e) {
  std::vector<GameObject*> out;
  Scene* level = e.scenes().activeScene();
  e.forEachObject([&](GameObject& g) {
    if (g.scene() == level) out.push_back(&g);
  });
  return out;
}

std::vector<GameObject*> tagged(const std::vector<GameObject*>& all, const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : all)
    if (g->tag() == tag) out.push_back(g);
  return out;
}

// Balls and bottom planes are found by component through the engine, goals and gems by tag in the
// level's own list. A wrong count only adds a line; the later checks still run and cope with a
// missing ball or plane.
void checkCounts(Engine& e, int position, const std::vector<GameObject*>& all, Faults& f) {
  const auto balls = e.findObjectsOfType<game::Ball>();
  if (balls.size() != 1) f.push_back(std::to_string(balls.size()) + " balls (a level has exactly one)");
  const auto goals = tagged(all, "Goal");
  if (goals.size() != 1) f.push_back(std::to_string(goals.size()) + " goals (a level has exactly one)");
  int bottoms = 0;
  for (auto* p : e.findObjectsOfType<game::PlaneDetector>()) bottoms += p->isBottom ? 1 : 0;
  if (bottoms != 1) f.push_back(std::to_string(bottoms) + " bottom planes (a level has exactly one)");
  const std::size_t gems = tagged(all, "Gem").size();
  if (gems < kFewestGems || gems > kMostGems)
    f.push_back(std::to_string(gems) + " gems (a level has " + std::to_string(kFewestGems) + " to " +
                std::to_string(kMostGems) + ")");
  const std::size_t gold = tagged(all, "GoldGem").size();
  // Position 6 with no gold gem or with two is reported here; position 5 passes with none or one
  // and is caught by the next test from two on.
  if (position >= kFirstGoldGemLevel && gold != 1)
    f.push_back(std::to_string(gold) + " gold gems (from \"Shapes\" on a level has exactly one)");
  if (position < kFirstGoldGemLevel && gold > 1) f.push_back(std::to_string(gold) + " gold gems (at most one)");
}

// Compares the open scene with the tables that are indexed by position. The position must lie
// inside the medal tables: at() throws for one beyond them instead of adding a line.
void checkTables(Engine& e, int position, Faults& f) {
  const std::string name = game::LevelCatalogue::levelName(position);
  if (e.scenes().activeSceneName() != name)
    f.push_back("the scene at position " + std::to_string(position) + " is named \"" + e.scenes().activeSceneName() +
                "\", not \"" + name + "\"");
  // The tables are empty of use until the two Make calls have filled them, so a timer of its own
  // is made and filled here, without touching one in the level.
  game::Timer t;
  t.MakeGoldTimes();
  t.MakeSilverTimes();
  const int gold = t.goldTimes.at(static_cast<std::size_t>(position));
  const int silver = t.silverTimes.at(static_cast<std::size_t>(position));
  // Equal times pass. Gold above zero and not above silver also proves silver positive: 30 and 45
  // pass, 0 and 45 or 50 and 45 do not.
  if (gold <= 0 || gold > silver)
    f.push_back(fmt("medal times gold %g s and silver %g s are out of order", gold, silver));
  const game::SceneMusicAndSky* entry = game::musicAndSkyForScene(name);
  if (!entry) {
    f.push_back("no music and sky for \"" + name + "\"");
  } else {
    // The table's sky is an index into the list on the camera's component, so it can only be
    // judged with the level open: with 4 skyboxes, 0 to 3 are valid.
    const auto* music = e.findObjectOfType<game::MusicAndSkybox>();
    if (!music)
      f.push_back("no MusicAndSkybox on the camera: the level has no music or sky");
    else if (entry->sky < 0 || static_cast<std::size_t>(entry->sky) >= music->skyboxes.size())
      f.push_back("the camera's MusicAndSkybox has no sky " + std::to_string(entry->sky));
  }
  // A level without a goal adds nothing here, as checkCounts has already reported it.
  for (const auto* goal : e.findObjectsOfType<game::Goal>())
    if (goal->isEasyLevel != game::LevelCatalogue::isEasyLevel(position))
      f.push_back(std::string("the goal's isEasyLevel is ") + (goal->isEasyLevel ? "true" : "false") + " in an " +
                  (game::LevelCatalogue::isEasyLevel(position) ? "easy" : "hard") + " level");
}

// Tags and names are read from the live objects, tips from the level's file.
void checkNames(const std::vector<GameObject*>& all, const nlohmann::json& file, Faults& f) {
  std::set<std::string> reported;
  for (GameObject* g : all) {
    // An empty tag passes. The insert comes last, so only unknown tags enter the set, and its
    // result is false for a repeat: ten objects with the same wrong tag give one line, naming the
    // first of them.
    if (!g->tag().empty() && !game::Tags::isKnown(g->tag()) && reported.insert("tag " + g->tag()).second)
      f.push_back("\"" + g->name() + "\" has the unknown tag \"" + g->tag() + "\"");
    // Only objects without a parent are reported; a child with one of these names passes.
    if (lookedUpNames().count(g->name()) && g->transform().parent() == nullptr)
      f.push_back("an object is named \"" + g->name() + "\", a name the game looks up everywhere");
  }
  // Tip volumes name their tip in "TutTipText".
  std::function<void(const nlohmann::json&)> tips = [&](const nlohmann::json& j) {
    // The order matters: a const json object may be indexed only by a key it holds. After the test
    // the walk goes on into every array and object below, so tips are found at any depth; a null
    // document ends it at once.
    if (j.is_object() && j.contains("TutTipText") && j["TutTipText"].is_string() &&
        !tipNames().count(j["TutTipText"].get<std::string>()))
      f.push_back("the tip \"" + j["TutTipText"].get<std::string>() + "\" is not one of the game's tips");
    if (j.is_structured())
      for (const auto& v : j) tips(v);
  };
  tips(file);
}

// The floor under a point: a solid hit straight down before the bottom plane.
bool floorUnder(Engine& e, Vec3 p, float bottomY) {
  // The ray starts 0.3 above the point, so a piece lying exactly on a floor still meets its
  // surface, and it ends at the bottom plane's height. From y = 1 over a bottom at -20 it is 21.3
  // long. Triggers are ignored because a volume cannot hold a piece up.
  auto hit = Physics::of(e).raycast(p + Vec3(0, 0.3f, 0), {0, -1, 0}, p.y + 0.3f - bottomY, kDefaultRaycastLayers,
                                    QueryTriggers::Ignore);
  return hit.has_value();
}

float bottomHeight(Engine& e) {
  for (auto* p : e.findObjectsOfType<game::PlaneDetector>())
    if (p->isBottom) return p->transform().position().y;
  // Without a bottom plane the rays become very long, so only pieces with nothing beneath them are
  // reported. checkCounts names the missing plane.
  return -1e4f;
}

// Gems, the goal and the ball's start each need a floor, and the floors must stay above the bottom
// plane.
void checkPlacement(Engine& e, const std::vector<GameObject*>& all, Faults& f) {
  const float bottom = bottomHeight(e);
  auto under = [&](GameObject* g, const char* what) {
    const Vec3 p = g->transform().position();
    if (!floorUnder(e, p, bottom))
      f.push_back(std::string(what) + " \"" + g->name() + "\" " +
                  fmt("at (%.1f, %.1f, %.1f) has no floor under it", p.x, p.y, p.z));
  };
  // The loop variable is a char pointer; making one side a std::string compares the text and not
  // the addresses.
  for (const char* tag : {"Gem", "GoldGem", "Goal"})
    for (GameObject* g : tagged(all, tag)) under(g, tag == std::string("Goal") ? "the goal" : "gem");
  for (auto* b : e.findObjectsOfType<game::Ball>()) under(&b->gameObject(), "the start of the ball");
  for (GameObject* g : tagged(all, "Plane")) {
    const auto* pd = g->getComponent<game::PlaneDetector>();
    // The bottom plane would always reach its own height, so it is left out.
    if (pd && pd->isBottom) continue;
    for (auto* c : g->getComponents<Collider>())
      if (!c->isTrigger && c->bounds().min.y <= bottom)
        f.push_back("the floor \"" + g->name() + "\" reaches down to the bottom plane or below it");
  }
}

bool overlapping(const Bounds& a, const Bounds& b) {
  for (int i = 0; i < 3; ++i)
    if (std::min(a.max[i], b.max[i]) - std::max(a.min[i], b.min[i]) < kOverlap) return false;
  return true;
}

// Loose solids (on a moving body) that start inside another solid.
void checkOverlaps(Engine& e, Faults& f) {
  std::vector<Collider*> solids;
  for (auto* c : e.findObjectsOfType<Collider>())
    if (!c->isTrigger && c->isActiveAndEnabled()) solids.push_back(c);
  for (Collider* a : solids) {
    const Rigidbody* body = a->attachedRigidbody();
    // Fixed and kinematic solids are not the ones tested for a bad start, and the player's ball is
    // left out.
    if (!body || body->isKinematic || a->gameObject().tag() == "Player") continue;
    // Colliders of one body may overlap, as they move together. Two loose solids meet twice in
    // these loops, and comparing addresses keeps one of the meetings. A solid without a body is
    // never the outer one, so it is accepted at any address.
    for (Collider* b : solids)
      if (b != a && b->attachedRigidbody() != body && (b < a || !b->attachedRigidbody()) &&
          overlapping(a->bounds(), b->bounds()))
        f.push_back("\"" + a->gameObject().name() + "\" starts inside \"" + b->gameObject().name() + "\"");
  }
}

// A push or an explicit point gives its own coordinates; otherwise the name is looked up among the
// root objects of the open scenes. A step that leads nowhere returns `from`, which callers use
// both as "stay here" and as a sign that nothing was found.
Vec3 stepPoint(Engine& e, const game::RouteStep& s, Vec3 from) {
  const std::string& name = !s.target.empty() ? s.target : !s.through.empty() ? s.through : s.push;
  if (!s.push.empty() || s.hasPoint) return s.to;
  if (name.empty()) return from;
  for (Scene* sc : e.scenes().openScenes())
    for (const auto& r : sc->roots())
      if (r->name() == name) return r->transform().position();
  return from;
}

void checkRoutes(Engine& e, int position, const std::vector<GameObject*>& all, Faults& f) {
  game::Timer t;
  t.MakeGoldTimes();
  const int gold = t.goldTimes.at(static_cast<std::size_t>(position));
  const auto* ball = e.findObjectOfType<game::Ball>();
  std::set<std::string> routes;
  for (auto* r : e.findObjectsOfType<game::AutopilotRoute>()) {
    routes.insert(r->route);
    // Without a ball the path is measured from the origin.
    Vec3 at = ball ? ball->transform().position() : Vec3(0.0f);
    float length = 0.0f;
    for (std::size_t i = 0; i < r->steps.size(); ++i) {
      const game::RouteStep& s = r->steps[i];
      const std::string& name = !s.target.empty() ? s.target : !s.through.empty() ? s.through : s.push;
      // The far point serves as a marker: getting it back means the lookup failed. Steps with
      // their own point return that point instead, so their names are not questioned.
      if (!name.empty() && stepPoint(e, s, Vec3(1e9f)) == Vec3(1e9f) && s.push.empty())
        f.push_back("step " + std::to_string(i + 1) + " of the \"" + r->route + "\" route names \"" + name +
                    "\", which is no object of the level");
      // A step that was not found keeps the previous place and adds no length.
      const Vec3 next = stepPoint(e, s, at);
      length += glm::length(Vec2(next.x - at.x, next.z - at.z));
      at = next;
    }
    // Length is measured over the ground only, x and z, so drops and climbs add nothing. A route
    // of 120 units with a gold time of 30 s has a pace of 4 and passes; 300 units give 10 and are
    // reported.
    const float pace = length / static_cast<float>(gold);
    if (pace < kSlowestRoute || pace > kFastestRoute)
      f.push_back("the \"" + r->route + "\" route is " +
                  fmt("%.0f units long for a gold time of %g s (%.1f units/s", length, gold, pace) +
                  fmt("; a route runs %.1f to %.1f)", kSlowestRoute, kFastestRoute));
  }
  // "main" is required in every level, "gold" only where a gold gem exists.
  if (!routes.count("main")) f.push_back("no \"main\" route (an AutopilotRoute) to play the level by");
  if (!tagged(all, "GoldGem").empty() && !routes.count("gold"))
    f.push_back("a gold gem but no \"gold\" route that takes it");
}

}  // namespace

// The level must already be open as the active scene. An empty result means it passed; otherwise
// the lines come in the order of the calls. The file is parsed for the tips alone, so a file that
// cannot be read adds its message and the checks on the live level still run.
std::vector<std::string> checkOpenLevel(Engine& engine, int position) {
  Faults f;
  const std::vector<GameObject*> all = levelObjects(engine);
  nlohmann::json file;
  const std::string path = levelFile(engine, position);
  if (Result r = parseJsonFile(path, file); !r) f.push_back(r.message());
  checkCounts(engine, position, all, f);
  checkTables(engine, position, f);
  checkNames(all, file, f);
  checkPlacement(engine, all, f);
  checkOverlaps(engine, f);
  checkRoutes(engine, position, all, f);
  return f;
}

}  // namespace gr::app
