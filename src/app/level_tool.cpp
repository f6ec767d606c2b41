// level_tool.cpp -- `gemroll level check|plan`: the levels named on the command line,
// opened one after the other in one headless engine, as the game goes from level to level.
#include "level_tool.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "level_plan.h"
#include "menus/singleton.h"
#include "modules.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "vocabulary/level_catalogue.h"

namespace gr::app {

namespace {
// Turns the words of a level command into catalogue positions and opens those levels in an engine
// made for the tools. runLevelTool checks the words, registers the components, then uses a
// headless engine to resolve the positions. check stays in that engine and visits the levels in
// turn, while plan lets it go first and hands the positions to drawPlans. Messages go to stderr
// where the failure is found, so callers only pass an exit code on.
constexpr int kFirstFrames = 3;  // starts run in the first; fitted pieces settle

// Built means both listed in the scene list and present on disk; the list may name levels whose
// file does not exist yet.
bool builtLevel(Engine& e, int position) {
  const std::string path = levelFile(e, position);
  return !path.empty() && std::filesystem::exists(path);
}
}  // namespace

std::string levelFile(Engine& engine, int position) {
  const std::string rel = engine.scenes().scenePathByIndex(position);
  // An unlisted position must stay empty: joined to the content folder it would name the folder
  // itself, which exists, and builtLevel would accept it.
  return rel.empty() ? rel : engine.contentDir() + "/" + rel;
}

std::vector<int> levelsNamed(const std::string& what, Engine& engine, std::string& error) {
  std::vector<int> out;
  if (what == "all") {
    // Levels not built are skipped silently here, while naming a single one is an error below.
    for (int p = game::LevelCatalogue::FIRST_EASY_LEVEL; p <= game::LevelCatalogue::LAST_LEVEL; ++p)
      if (builtLevel(engine, p)) out.push_back(p);
    if (out.empty()) error = "no level is built yet";
    return out;
  }
  // A name is tried before a number, so a level whose name is made of digits is found by its name.
  int position = game::LevelCatalogue::levelPosition(what);
  if (position < 0) {
    int n = -1;
    auto r = std::from_chars(what.data(), what.data() + what.size(), n);
    // The whole word has to be the number: "12" is taken, but "12a" stops at the a and is refused,
    // as is a number that is no level.
    if (r.ec == std::errc() && r.ptr == what.data() + what.size() && game::LevelCatalogue::isLevel(n)) position = n;
  }
  if (position < 0) {
    error = "\"" + what + "\" names no level (a level name, a position 1 to 62, or all)";
  } else if (!builtLevel(engine, position)) {
    error = "the level \"" + game::LevelCatalogue::levelName(position) + "\" is not built yet";
  } else {
    out.push_back(position);
  }
  return out;
}

bool openLevel(Engine& engine, int position, std::string& error) {
  if (Result r = engine.scenes().loadScene(game::LevelCatalogue::levelName(position)); !r) {
    error = r.message();
    return false;
  }
  engine.runFrames(kFirstFrames);
  return true;
}

namespace {

int check(Engine& engine, const std::vector<int>& levels) {
  int faults = 0;
  for (int p : levels) {
    const std::string file = std::filesystem::path(levelFile(engine, p)).filename().string();
    std::string error;
    // A level that cannot open counts as one fault and skips its own checks; the others are still
    // visited.
    if (!openLevel(engine, p, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++faults;
      continue;
    }
    // A piece that found its file faulty when the level started (an object with no floor
    // under it); the checks still look at the rest.
    if (const std::string& fault = engine.scenes().contentFault(); !fault.empty()) {
      std::fprintf(stderr, "%s\n", fault.c_str());
      // Cleared so that the next level does not report this fault again.
      engine.scenes().clearContentFault();
      ++faults;
    }
    for (const std::string& f : checkOpenLevel(engine, p)) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), f.c_str());
      ++faults;
    }
  }
  if (faults == 0) std::printf("%zu level%s checked: clean\n", levels.size(), levels.size() == 1 ? "" : "s");
  return faults == 0 ? 0 : 2;
}

}  // namespace

std::optional<ToolEngine> openToolEngine(const Options& o, bool headless) {
  Options tool = o;
  tool.headless = headless;
  tool.mute = true;
  tool.ads = "instant";
  // renderConfigFor hides the window and turns vsync off whenever this path is not empty.
  if (!headless) tool.screenshot = o.out + "/plan.png";  // an off-screen, hidden window without vsync
  ToolEngine t;
  game::Singleton::instance.reset();  // a fresh start: no kept-alive object of an earlier engine
  t.engine = std::make_unique<Engine>(EngineConfig{.contentDir = o.contentDir, .headless = headless});
  t.prefs = PrefsStore::openInMemory();
  // The engine gets a bare pointer and ToolEngine keeps the ownership. Its prefs member is
  // declared before engine, so the engine is destroyed first and the store outlives it.
  t.engine->setService<PrefsStore>(t.prefs.get());
  if (Result r = t.engine->scenes().loadCatalogue(o.contentDir + "/scenes/catalogue.json"); !r) {
    std::fprintf(stderr, "gemroll: %s\n", r.message().c_str());
    return std::nullopt;
  }
  // addSubsystems has already printed the reason, so nothing is added here; its exit code is
  // dropped and runLevelTool answers 2.
  if (addSubsystems(*t.engine, tool) != 0) return std::nullopt;
  return t;
}

int runLevelTool(const Options& options, const std::string& contentDir) {
  Options o = options;
  o.contentDir = contentDir;
  const std::vector<std::string>& words = o.subcommand;  // "level", verb, what
  if (words.size() != 3 || (words[1] != "check" && words[1] != "plan")) {
    std::fprintf(stderr, "gemroll: usage: gemroll level check|plan NAME|POS|all [--out DIR]\n");
    return 2;
  }
  if (words[1] == "plan" && o.out.empty()) {
    std::fprintf(stderr, "gemroll: level plan needs --out DIR\n");
    return 2;
  }
  registerAllComponents();
  // Declared outside the block because the positions outlive the engine that resolved them. That
  // engine is destroyed at the closing brace, before drawPlans runs, since only one may live at a
  // time.
  std::vector<int> levels;
  {
    std::optional<ToolEngine> t = openToolEngine(o, true);
    if (!t) return 2;
    std::string error;
    levels = levelsNamed(words[2], *t->engine, error);
    if (levels.empty()) {
      std::fprintf(stderr, "gemroll: %s\n", error.c_str());
      return 2;
    }
    if (words[1] == "check") return check(*t->engine, levels);
  }
  return drawPlans(o, levels);
}

}  // namespace gr::app
