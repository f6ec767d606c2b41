// level_plan.cpp -- the plan picture: the routes are played headless first (their
// tracks), then the level is opened again in a rendering engine and drawn from above.
#include "level_plan.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "autopilot/autopilot_route.h"
#include "level/ball.h"
#include "level/plane_detector.h"
#include "level_report.h"
#include "level_tool.h"
#include "modules.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/template_library.h"
#include "platform/physics/collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/canvas2d.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_subsystem.h"
#include "platform/ui/canvas.h"
#include "vocabulary/level_catalogue.h"
#include "vocabulary/timer.h"

// Declared at global scope, since inside the namespace it would name a different variable. The
// spawned runs inherit this environment.
extern char** environ;

namespace gr::app {

namespace {

constexpr float kGrid = 5.0f;  // grid spacing, world units

// The steps come from the open level, the other results from a separate run. If that run gives no
// report, the track stays empty and the legend shows 0.0 s, not completed.
struct RoutePlan {
  std::string name;
  std::vector<Vec3> steps;  // resolved step points, in order
  std::vector<Vec3> track;
  double time = 0.0;
  bool completed = false;
};

struct LevelPlan {
  int position = 0;
  std::vector<RoutePlan> routes;
};

// An explicit point wins, then the target's name, then the `through` name, looked up among root
// objects. A step with none of these, such as a push without a point, stays at `from`, so the
// result always has one place per step.
Vec3 stepPoint(Engine& e, const game::RouteStep& s, Vec3 from) {
  if (s.hasPoint) return s.to;
  const std::string& name = !s.target.empty() ? s.target : s.through;
  for (Scene* sc : e.scenes().openScenes())
    for (const auto& r : sc->roots())
      if (!name.empty() && r->name() == name) return r->transform().position();
  return from;
}

// Plays one route in a headless run of the game itself (a process of its own, started
// without a shell) and reads the track and time from its report.
void playRoute(const Options& o, int position, RoutePlan& plan) {
  // Each level and route gets its own directory, such as ".run-6-gold", holding both the report
  // and the run's data directory, so runs share no saved settings with each other.
  const std::filesystem::path dir =
      std::filesystem::path(o.out) / (".run-" + std::to_string(position) + "-" + plan.name);
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  std::vector<std::string> args = {"gemroll",
                                   "--headless",
                                   "--autoplay",
                                   plan.name,
                                   "--ads",
                                   "instant",
                                   "--mute",
                                   "--level",
                                   std::to_string(position),
                                   "--content",
                                   o.contentDir,
                                   "--data-dir",
                                   (dir / "data").string(),
                                   "--report",
                                   report};
  // argv only points into the strings of args, so args must not be changed or destroyed before the
  // spawn. The null pointer at the end is how the new process finds the end of the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  // "/proc/self/exe" is the running program itself, wherever it was installed; "gemroll" is only
  // the name it is given. posix_spawn returns an error number, zero for success, and waitpid is
  // reached only when there is a pid. How the run went is judged by its report, not by its exit
  // status.
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0 ||
      waitpid(pid, &status, 0) < 0) {
    std::fprintf(stderr, "gemroll: level plan: cannot play the \"%s\" route\n", plan.name.c_str());
    return;
  }
  nlohmann::json r;
  if (Result ok = parseJsonFile(report, r); !ok) {
    std::fprintf(stderr, "gemroll: level plan: %s\n", ok.message().c_str());
    return;
  }
  // Each point is an array of three numbers, x, y, z. A report without a track, a result or a time
  // falls back to the defaults.
  for (const auto& p : r.value("track", nlohmann::json::array()))
    plan.track.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
  plan.completed = r.value("completed", false);
  plan.time = r.value("time", 0.0);
  // Reached only after the report was read; the early returns above leave the directory and what
  // the run wrote.
  std::filesystem::remove_all(dir);
}

// The routes of the open level with their steps resolved, each then played.
LevelPlan planRoutes(Engine& e, const Options& o, int position) {
  LevelPlan plan{.position = position, .routes = {}};
  const game::Ball* ball = e.findObjectOfType<game::Ball>();
  for (auto* r : e.findObjectsOfType<game::AutopilotRoute>()) {
    RoutePlan rp{.name = r->route, .steps = {}, .track = {}, .time = 0.0, .completed = false};
    Vec3 at = ball ? ball->transform().position() : Vec3(0.0f);
    // `at` moves along with the steps, so a step without a place repeats the one before: A,
    // nowhere, B becomes A, A, B. The numbers on the picture therefore match the route's own step
    // numbers.
    for (const auto& s : r->steps) rp.steps.push_back(at = stepPoint(e, s, at));
    plan.routes.push_back(std::move(rp));
  }
  // Played only after the list is complete, as playRoute fills the elements in place. This engine
  // does not advance meanwhile, so its level stays as it was opened.
  for (RoutePlan& rp : plan.routes) playRoute(o, position, rp);
  return plan;
}

// Maps world x and z to canvas pixels; centre.y holds a z. The same scale serves both axes. At
// 1280 x 720 with a halfHeight of 36 a unit is 10 pixels, so a point 5 right of and 5 beyond the
// centre lands at (690, 310). z is subtracted because canvas y grows downwards. Width and height
// must be set before use.
struct View {
  Vec2 centre;
  float halfHeight = 10.0f;
  float width = 1, height = 1;
  Vec2 screen(Vec3 w) const {
    const float k = height * 0.5f / halfHeight;
    return {width * 0.5f + (w.x - centre.x) * k, height * 0.5f - (w.z - centre.y) * k};
  }
};

// The box the level's floors and pieces cover, seen from above.
Bounds levelBounds(Engine& e) {
  // Starts inside out, so the first solid collider replaces both corners.
  Bounds b{Vec3(1e9f), Vec3(-1e9f)};
  Scene* level = e.scenes().activeScene();
  e.forEachObject([&](GameObject& g) {
    if (g.scene() != level || g.tag() == "Ignore") return;
    for (auto* c : g.getComponents<Collider>()) {
      if (c->isTrigger) continue;  // volumes reach past the floors (the bottom plane's most of all)
      const Bounds cb = c->bounds();
      b.min = glm::min(b.min, cb.min);
      b.max = glm::max(b.max, cb.max);
    }
  });
  return b;
}

// The level's HUD and controls, and screens opened over it (a tip the start lies in); the
// kept-alive Game Manager (its fade screen is clear) stays, the next level needs its settings.
void hideScreenSpace(Engine& e) {
  // The objects are collected first and switched off after the walk, so the set of active objects
  // does not change while it is being visited.
  std::vector<GameObject*> canvases;
  const Scene* kept = &e.scenes().persistentScene();
  e.forEachObject([&](GameObject& g) {
    const auto* plane = g.getComponent<game::PlaneDetector>();
    const bool mist = plane && plane->isBottom;  // the bottom plane's look would cover the void
    if (g.scene() != kept && g.transform().parent() == nullptr && (g.getComponent<Canvas>() || mist))
      canvases.push_back(&g);
  });
  for (GameObject* g : canvases) g->setActive(false);
}

View lookDown(Engine& e, float aspect) {
  const Bounds b = levelBounds(e);
  View v;
  v.centre = {(b.min.x + b.max.x) * 0.5f, (b.min.z + b.max.z) * 0.5f};
  // The larger need wins, plus a margin of 3 units. At 16:9, a level 40 wide and 30 deep needs 15
  // for its depth and 11.25 for its width, giving 18; one 80 wide needs 22.5, giving 25.5.
  v.halfHeight = std::max((b.max.z - b.min.z) * 0.5f, (b.max.x - b.min.x) * 0.5f / aspect) + 3.0f;
  Camera* cam = Camera::main(e);
  if (!cam) return v;
  // Switched off before the camera is placed, because frames still run before the picture is
  // saved.
  for (const auto& c : cam->gameObject().components())
    if (c.get() != cam && c->typeName() == "CameraController") c->setEnabled(false);
  // View::screen is a plain scale that ignores height, which matches the picture only without
  // perspective and with the same half height. Change one and the marks no longer sit on their
  // pieces.
  cam->orthographic = true;
  cam->orthographicSize = v.halfHeight;
  cam->clearToSky = false;
  cam->backgroundColor = Color(0.09f, 0.11f, 0.16f, 1.0f);
  cam->farClipPlane = 400.0f;
  // 60 units above the highest solid; with the far plane at 400 the view reaches 340 units below
  // that top. The pitch of 90 degrees looks straight down.
  cam->transform().setPosition({v.centre.x, b.max.y + 60.0f, v.centre.y});
  cam->transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  for (auto* s : e.findObjectsOfType<RenderSettings>()) s->fog = false;
  for (auto* l : e.findObjectsOfType<Light>()) l->shadowDistance = 200.0f;
  return v;
}

// Steps along the line in pixels. A length of 25 with a gap of 10 puts dots at 0, 10 and 20, so
// the end itself may stay bare. Two equal points give one dot, and the test on len avoids dividing
// by zero. The gap must be above zero or the loop never ends.
void dotted(Canvas2D& c, Vec2 a, Vec2 b, float gap, float r, Color col) {
  const float len = glm::length(b - a);
  for (float t = 0.0f; t <= len; t += gap) c.fillCircle(a + (b - a) * (len > 0 ? t / len : 0.0f), r, col);
}

// `at` is the middle of a centred text and the middle of the left edge of a left-aligned one. The
// box is twice the text size high around at.y: size 17 at y = 100 spans 83 to 117.
void label(Canvas2D& c, const std::string& text, Vec2 at, float size, Color col, TextAlign align = TextAlign::Center) {
  TextStyle s;
  s.size = size;
  s.color = col;
  s.weight = FontWeight::Bold;
  s.align = align;
  s.valign = TextVAlign::Middle;
  s.wrap = false;
  s.outlineColor = Color(0, 0, 0, 0.85f);
  s.outlineWidth = 2.0f;
  const float w = align == TextAlign::Center ? 400.0f : 900.0f;
  c.drawText(text, Rect{align == TextAlign::Center ? at.x - w / 2 : at.x, at.y - size, w, size * 2}, s);
}

void drawGrid(Canvas2D& c, const View& v) {
  const float k = v.height * 0.5f / v.halfHeight;
  const float halfW = v.width * 0.5f / k;
  const Color line(1, 1, 1, 0.16f), text(1, 1, 1, 0.75f);
  // Begins at the first multiple of the spacing inside the view: a left edge at -29 gives
  // ceil(-5.8) * 5 = -25. The lines thus mark round world coordinates wherever the view is
  // centred. The labels are cut to whole numbers, which suits a whole spacing only.
  for (float x = std::ceil((v.centre.x - halfW) / kGrid) * kGrid; x <= v.centre.x + halfW; x += kGrid) {
    const Vec2 p = v.screen({x, 0, 0});
    c.fillRect(Rect{p.x - 0.5f, 0, 1, v.height}, line);
    label(c, std::to_string(static_cast<int>(x)), {p.x, 14}, 15, text);
  }
  for (float z = std::ceil((v.centre.y - v.halfHeight) / kGrid) * kGrid; z <= v.centre.y + v.halfHeight; z += kGrid) {
    const Vec2 p = v.screen({0, 0, z});
    c.fillRect(Rect{0, p.y - 0.5f, v.width, 1}, line);
    label(c, std::to_string(static_cast<int>(z)), {6, p.y}, 15, text, TextAlign::Left);
  }
}

// The place is in world units and goes through View::screen; the radius is in pixels and does not
// change with the size of the level.
struct Mark {
  Vec3 at;
  std::string text;
  Color color;
  float radius;
};

// Copies what the drawing needs, so the overlay does not search the scene in each frame. The tests
// are independent: an object can earn more than one mark.
std::vector<Mark> marks(Engine& e) {
  static const std::map<std::string, Color> hazards = {{"Enemy", Color(1, 0.25f, 0.2f, 1)},
                                                       {"Destroyemy", Color(0.8f, 0.2f, 1, 1)},
                                                       {"Destroyer", Color(0.2f, 0.2f, 0.2f, 1)},
                                                       {"Explode", Color(1, 0.55f, 0.1f, 1)},
                                                       {"Hole", Color(0, 0, 0, 1)},
                                                       {"Teleport", Color(0.3f, 0.6f, 1, 1)},
                                                       {"Glass", Color(0.5f, 1, 0.8f, 1)}};
  std::vector<Mark> out;
  Scene* level = e.scenes().activeScene();
  e.forEachObject([&](GameObject& g) {
    if (g.scene() != level) return;
    const Vec3 p = g.transform().position();
    const std::string& t = g.tag();
    if (t == "Gem") out.push_back({p, g.name(), Color(0.75f, 0.45f, 1, 1), 9});
    if (t == "GoldGem") out.push_back({p, "GOLD", Color(1, 0.8f, 0.1f, 1), 12});
    if (t == "Goal") out.push_back({p, "GOAL", Color(0.3f, 1, 0.4f, 1), 16});
    if (t == "Player") out.push_back({p, "START", Color(1, 1, 1, 1), 12});
    // Only root objects count, so a hazard built from tagged children is marked once.
    if (auto h = hazards.find(t); h != hazards.end() && g.transform().parent() == nullptr)
      out.push_back({p, t, h->second, 7});
    for (const auto& c : g.components())
      if (c->typeName() == "TutorialPopup") out.push_back({p, "TIP", Color(1, 1, 0.4f, 1), 10});
  });
  return out;
}

// Painted from back to front: grid, tracks, marks, step numbers, legend. Numbers therefore stay
// readable where a step lies on a piece.
void drawOverlay(Canvas2D& c, const View& v, const std::vector<Mark>& ms, const LevelPlan& plan) {
  drawGrid(c, v);
  for (const RoutePlan& r : plan.routes) {
    const bool gold = r.name == "gold";
    const Color trackColor = gold ? Color(1, 0.6f, 0.1f, 0.9f) : Color(0.2f, 0.9f, 1, 0.9f);
    // Starts at the second point, so an empty track or a single point draws nothing.
    for (std::size_t i = 1; i < r.track.size(); ++i)
      dotted(c, v.screen(r.track[i - 1]), v.screen(r.track[i]), 4, 2, trackColor);
  }
  for (const Mark& m : ms) {
    const Vec2 p = v.screen(m.at);
    c.fillCircle(p, m.radius, m.color);
    c.strokeCircle(p, m.radius + 2, 2, Color(0, 0, 0, 0.8f));
    label(c, m.text, {p.x, p.y - m.radius - 12}, 17, m.color);
  }
  for (const RoutePlan& r : plan.routes) {
    const bool gold = r.name == "gold";
    const Color stepColor = gold ? Color(1, 0.8f, 0.2f, 1) : Color(1, 1, 1, 1);
    const float shift = gold ? 12.0f : 0.0f;  // the two routes' numbers side by side
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
      // The numbered disc sits 12 pixels below its step so as not to cover the piece there. The
      // dotted line joins the real points, not the shifted discs.
      const Vec2 p = v.screen(r.steps[i]) + Vec2(shift, 12.0f);
      if (i > 0)
        dotted(c, v.screen(r.steps[i - 1]), v.screen(r.steps[i]), 10, 1.5f,
               Color(stepColor.r, stepColor.g, stepColor.b, 0.6f));
      c.fillCircle(p, 10, Color(0, 0, 0, 0.75f));
      label(c, std::to_string(i + 1), p, 14, stepColor);
    }
  }
  game::Timer t;
  t.MakeGoldTimes();
  t.MakeSilverTimes();
  const auto pos = static_cast<std::size_t>(plan.position);
  char head[256];
  std::snprintf(head, sizeof head, "%d  %s    gold %d s  silver %d s", plan.position,
                game::LevelCatalogue::levelName(plan.position).c_str(), t.goldTimes.at(pos), t.silverTimes.at(pos));
  // One row of 26 pixels for the heading and one per route. With two routes on a height of 720 the
  // box runs from 608 to 710 and the rows sit at 646, 672 and 698, so it grows upwards and keeps
  // its distance of 10 pixels from the lower edge.
  c.fillRoundedRect(Rect{v.width - 560, v.height - 34.0f - 26.0f * static_cast<float>(plan.routes.size() + 1), 550,
                         26.0f * static_cast<float>(plan.routes.size() + 1) + 24},
                    8, Color(0, 0, 0, 0.6f));
  float y = v.height - 22.0f - 26.0f * static_cast<float>(plan.routes.size());
  label(c, head, {v.width - 545, y}, 18, Color(1, 1, 1, 1), TextAlign::Left);
  for (const RoutePlan& r : plan.routes) {
    y += 26;
    char line[160];
    std::snprintf(line, sizeof line, "route %s: %.1f s%s  (track %s)", r.name.c_str(), r.time,
                  r.completed ? "" : ", not completed", r.name == "gold" ? "orange" : "cyan");
    label(c, line, {v.width - 545, y}, 17, r.name == "gold" ? Color(1, 0.8f, 0.2f, 1) : Color(0.6f, 0.95f, 1, 1),
          TextAlign::Left);
  }
}

}  // namespace

// Returns 0 when every picture was saved, 2 when the output directory or a level failed, 1 when
// the engine, the drawing or a screenshot did. A failing level does not stop the rest; with
// several failures the last one decides the code.
int drawPlans(const Options& o, const std::vector<int>& levels) {
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "gemroll: level plan: cannot make %s: %s\n", o.out.c_str(), ec.message().c_str());
    return 2;
  }
  std::optional<ToolEngine> tool = openToolEngine(o, false);
  if (!tool) return 1;
  Engine& engine = *tool->engine;
  auto* render = engine.subsystem<RenderSubsystem>();
  if (!render || render->headless()) {
    std::fprintf(stderr, "gemroll: level plan: no off-screen drawing here (SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  int rc = 0;
  for (int position : levels) {
    std::string error;
    if (!openLevel(engine, position, error)) {
      std::fprintf(stderr, "gemroll: %s\n", error.c_str());
      rc = 2;
      continue;
    }
    // Comes before the hiding and the frames below, so routes and ball are read while the level is
    // as it was opened.
    const LevelPlan plan = planRoutes(engine, o, position);
    hideScreenSpace(engine);
    const float w = static_cast<float>(render->width()), h = static_cast<float>(render->height());
    // lookDown fits the view by the aspect ratio alone; the pixel size is filled in here, and must
    // be before the overlay first draws.
    View view = lookDown(engine, w / h);
    view.width = w;
    view.height = h;
    const std::vector<Mark> ms = marks(engine);
    // The drawing function refers to this pass's locals, so it must be removed before they go out
    // of scope. The frames have drawn it by then, and none runs between the removal and the
    // screenshot.
    const OverlayId id = render->overlays().add(10000, [&](Canvas2D& c, int, int) { drawOverlay(c, view, ms, plan); });
    engine.runFrames(2);
    render->overlays().remove(id);
    const std::string file = o.out + "/" + game::LevelCatalogue::levelName(plan.position) + ".png";
    if (Result r = render->saveScreenshot(file); !r) {
      std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
      rc = 1;
    } else {
      // Saved paths go to standard output and errors to standard error, so the list of pictures
      // can be piped on.
      std::printf("%s\n", file.c_str());
    }
  }
  return rc;
}

}  // namespace gr::app
