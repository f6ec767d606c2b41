// scene_manager.cpp -- the scene list and scene loads.
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/lifecycle.h"
#include "platform/core/scene.h"
#include "platform/core/scene_builder.h"
#include "platform/core/template_library.h"

namespace gr {

// The kept-alive scene is held apart from scenes_, so replacing or unloading scenes doesn't touch
// its objects. Its index of -1 means it has no place in the list.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
  persistent_->persistent_ = true;
}

SceneManager::~SceneManager() = default;

// Reads the scene list, in which the position of a path is the index of its scene.
Result SceneManager::loadCatalogue(const std::string& file) {
  nlohmann::json j;
  if (Result r = parseJsonFile(file, j); !r) return r;
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return Result::fail(file + ": expected {\"scenes\": [\"scenes/....json\", ...]}");
  // Gathered aside and moved into catalogue_ only when each entry is valid, so a bad file leaves
  // the previous list in force.
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
    if (!j["scenes"][i].is_string())
      return Result::fail(file + ": scenes[" + std::to_string(i) + "]: expected a file path string");
    paths.push_back(j["scenes"][i].get<std::string>());
  }
  catalogue_ = std::move(paths);
  return Result::ok();
}

std::string SceneManager::scenePathByIndex(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return catalogue_[static_cast<std::size_t>(index)];
}

// Drops the folders and the last extension only: "scenes/Level.1.json" gives "Level.1".
std::string SceneManager::nameFromPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

int SceneManager::indexOfName(const std::string& name) const {
  for (int i = 0; i < sceneCount(); ++i)
    if (nameFromPath(catalogue_[static_cast<std::size_t>(i)]) == name) return i;
  return -1;
}

// Empty also for a scene that is listed but has no file yet, because locate() checks the disk.
std::string SceneManager::sceneNameOf(const std::string& nameOrPath) const {
  std::string path, name, error;
  int index = -1;
  return locate(nameOrPath, path, name, index, error) ? name : std::string();
}

// Resolves a request in a fixed order: a name in the list, a list position in digits, a path
// ending in ".json", then a search under the scenes folder. The name comes first, so a listed
// scene called "3" wins over position 3. The outputs may be partly filled when it returns false.
bool SceneManager::locate(const std::string& nameOrPath, std::string& path, std::string& name, int& index,
                          std::string& error) const {
  index = indexOfName(nameOrPath);
  if (index < 0 && !nameOrPath.empty() && std::all_of(nameOrPath.begin(), nameOrPath.end(), ::isdigit)) {
    int pos = -1;  // beyond the int range: no such scene, like any position past the list
    // With three scenes "2" is accepted, while "3" leaves index at -1 and is then searched for as
    // a file name.
    const auto [end, ec] = std::from_chars(nameOrPath.data(), nameOrPath.data() + nameOrPath.size(), pos);
    if (ec == std::errc() && end == nameOrPath.data() + nameOrPath.size() && pos < sceneCount()) index = pos;
  }
  if (index >= 0) {
    path = engine_.contentDir() + "/" + catalogue_[static_cast<std::size_t>(index)];
    name = nameFromPath(path);
  } else if (nameOrPath.size() > 5 && nameOrPath.substr(nameOrPath.size() - 5) == ".json") {
    // Taken as given, without the content folder in front; index stays -1.
    path = nameOrPath;
    name = nameFromPath(nameOrPath);
  } else {
    // A scene outside the list (test scenes): content/scenes/**/NAME.json
    const std::string root = engine_.contentDir() + "/scenes";
    // The error_code forms keep a missing folder from throwing, so it ends in the ordinary "no
    // scene" error. If several files share the name, the first one the iterator meets is used.
    std::error_code ec;
    if (std::filesystem::exists(root, ec))
      for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
        if (e.path().extension() == ".json" && e.path().stem().string() == nameOrPath) {
          path = e.path().string();
          name = nameOrPath;
          return true;
        }
    error = "no scene named \"" + nameOrPath + "\" in the scene list or under " + root;
    return false;
  }
  if (!std::filesystem::exists(path)) {
    error = "the scene \"" + name + "\" is not built yet (" + path + " does not exist)";
    return false;
  }
  return true;
}

// Goes through the text form, so the name-first order of locate() applies here too, and a negative
// index matches no list position.
std::shared_ptr<LoadOperation> SceneManager::loadSceneAsync(int index) {
  return loadSceneAsync(std::to_string(index));
}

// Starts reading the file now and leaves building to completePending(). A scene that can't be
// located gives an operation that is already done with an error, and an earlier pending load stays
// in place.
std::shared_ptr<LoadOperation> SceneManager::loadSceneAsync(const std::string& nameOrPath) {
  auto op = std::make_shared<LoadOperation>();
  auto p = std::make_unique<Pending>();
  p->op = op;
  p->requestedWallMs = wallMs();
  std::string error;
  if (!locate(nameOrPath, p->path, p->name, p->index, error)) {
    op->sceneName = nameOrPath;
    op->error = "scene: " + error;
    op->done = true;
    return op;
  }
  op->sceneName = p->name;
  // Between frames, a request belongs to the coming frame.
  p->requestedOnFrame = engine_.time().frameCount + (engine_.inFrame() ? 0 : 1);
  beginParse(*p);
  if (pending_) {  // a newer request wins; the older one reports done without effect
    pending_->op->error = "scene: replaced by a later load of \"" + p->name + "\"";
    pending_->op->done = true;
    // Lets the reading thread of the older request end before its record is dropped.
    if (pending_->parsed.valid()) pending_->parsed.wait();
  }
  pending_ = std::move(p);
  return op;
}

// Reads a scene file ahead of its load, without building anything. There is one slot, which a
// later call for another scene takes over. A name that can't be located is ignored here; the load
// itself will report it.
void SceneManager::prepareScene(const std::string& nameOrPath) {
  auto p = std::make_unique<Pending>();
  std::string error;
  if (!locate(nameOrPath, p->path, p->name, p->index, error)) return;
  if ((pending_ && pending_->path == p->path) || (prepared_ && prepared_->path == p->path)) return;
  beginParse(*p);
  if (prepared_ && prepared_->parsed.valid()) prepared_->parsed.wait();
  prepared_ = std::move(p);
}

// Fills p with a parse in progress: the prepared one if it is for the same path, finished or not,
// otherwise a new one on its own thread. A prepared parse is used up by this.
void SceneManager::beginParse(Pending& p) {
  if (prepared_ && prepared_->path == p.path) {
    p.parsed = std::move(prepared_->parsed);
    p.json = std::move(prepared_->json);
    p.announced = prepared_->announced;
    prepared_.reset();
    return;
  }
  p.json = std::make_shared<nlohmann::json>();
  // The thread shares ownership of the document and gets copies of the strings, so it uses neither
  // the engine nor p. The document must not be read until parsed is ready.
  auto json = p.json;
  const std::string file = p.path, shown = contentRelative(file, engine_.contentDir());
  p.parsed = std::async(std::launch::async, [json, file, shown] { return parseJsonFile(file, *json, shown); }).share();
}

// Tells the engine once that a prepared file is parsed. It only polls and never waits for the
// parse; a null p is allowed.
void SceneManager::announceParsed(Pending* p) {
  if (!p || p->announced || !p->parsed.valid()) return;
  if (p->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // Set before the result is looked at, so a failed parse isn't examined again on later calls.
  p->announced = true;
  if (p->parsed.get()) engine_.notifyScenePrepared(*p->json);
}

// Reads, builds and activates within the call. A pending load is left alone and will still replace
// this scene later. A failed lookup is only returned, while a file that fails to parse or build is
// also kept as a content fault.
Result SceneManager::loadScene(const std::string& nameOrPath) {
  const double requested = wallMs();
  std::string path, name, error;
  int index = -1;
  if (!locate(nameOrPath, path, name, index, error)) return Result::fail("scene: " + error);
  nlohmann::json doc;
  if (Result r = parseJsonFile(path, doc, contentRelative(path, engine_.contentDir())); !r) return noteFault(r);
  Result built = build(path, name, index, doc, true);
  if (built) lastLoad_ = {requested, engine_.time().frameCount, true};
  return built;
}

Result SceneManager::loadSceneAdditive(const std::string& nameOrPath) {
  std::string path, name, error;
  int index = -1;
  if (!locate(nameOrPath, path, name, index, error)) return Result::fail("scene: " + error);
  if (prepared_ && prepared_->path == path) {  // read ahead: wait for that parse, if it is still running
    std::unique_ptr<Pending> p = std::move(prepared_);
    if (Result r = p->parsed.get(); !r) return noteFault(r);
    // p must live until build() returns, as it holds the document being read.
    return build(path, name, index, *p->json, false);
  }
  nlohmann::json doc;
  if (Result r = parseJsonFile(path, doc, contentRelative(path, engine_.contentDir())); !r) return noteFault(r);
  return build(path, name, index, doc, false);
}

// Builds the new scene completely before the open ones are touched, so a file that fails leaves
// the current scenes running. Only after the references are resolved are old scenes destroyed, the
// new one listed and its objects activated.
Result SceneManager::build(const std::string& path, const std::string& name, int index, const nlohmann::json& doc,
                           bool replace) {
  auto scene = std::make_unique<Scene>(name, path, index);
  LoadContext ctx(engine_, path);
  SceneBuilder builder(engine_, *scene);
  try {
    builder.buildScene(doc, ctx);
    // Runs after all objects exist, so a reference may point to one that comes later in the file.
    ctx.runFixups();
  } catch (const LoadError& e) {
    builder.discard();
    return noteFault(Result::fail(e.what()));
  } catch (const std::exception& e) {  // out of memory, or a library error a reader let through
    builder.discard();
    return noteFault(Result::fail(contentRelative(path, engine_.contentDir()) + ": " + e.what()));
  }
  if (replace) {
    for (auto& s : scenes_)
      for (auto& r : s->roots_) Lifecycle::destroyTree(*r);
    scenes_.clear();
    active_ = nullptr;
    // Frees the routines that ended with the old objects before the new ones wake.
    engine_.routines().sweep();
    engine_.notifyScenesReplaced();
  }
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  // An added scene becomes active only if none is.
  if (replace || !active_) active_ = raw;
  // Lifts the building mark first, because activation below is where hooks may run.
  builder.finish();
  // A root may move itself to the kept-alive scene while it wakes: walk a copy.
  const std::vector<std::shared_ptr<GameObject>> roots = raw->roots_;
  for (const auto& r : roots) Lifecycle::activate(*r);
  return Result::ok();
}

void SceneManager::reportContentFault(const std::string& message) {
  (void)noteFault(Result::fail(message));
}

// Keeps only the first fault, and hands the result back so that callers can record and return it
// in one expression.
Result SceneManager::noteFault(Result failed) {
  if (contentFault_.empty()) contentFault_ = failed.message();
  return failed;
}

// Only queues the name; completePending() does the unloading. The names of scenes that aren't open
// are dropped here.
void SceneManager::unloadScene(const std::string& name) {
  if (sceneByName(name)) unloads_.push_back(name);
}

// Carries out queued work in order: unloads, the notice for a prepared file, then at most one
// pending load.
void SceneManager::completePending() {
  for (const std::string& name : unloads_) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
    // A name queued twice finds nothing the second time, unless two open scenes share it.
    if (it == scenes_.end()) continue;
    for (auto& r : (*it)->roots_) Lifecycle::destroyTree(*r);
    if (active_ == it->get()) active_ = nullptr;
    scenes_.erase(it);
    // The oldest scene still open takes over as the active one.
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
  }
  unloads_.clear();
  announceParsed(prepared_.get());
  // A load waits for a later frame than the one it was requested for: asked for during frame 10 it
  // is skipped at 10 and built at 11; asked for between frames 10 and 11 it counts as 11 and is
  // built at 12.
  if (!pending_ || pending_->requestedOnFrame >= engine_.time().frameCount) return;
  // Emptied before the build, so a load requested by an object that wakes during it becomes the
  // next pending one.
  std::unique_ptr<Pending> p = std::move(pending_);
  Result parsed = p->parsed.get();  // usually ready long before; waiting keeps runs repeatable
  // build() records its own faults, so only a parse failure is noted here.
  Result built = parsed ? build(p->path, p->name, p->index, *p->json, true) : noteFault(parsed);
  if (!built) p->op->error = built.message();
  if (built) lastLoad_ = {p->requestedWallMs, engine_.time().frameCount, true};
  // Set last: whoever sees done finds the new scene active and its roots activated, or the error
  // filled in.
  p->op->done = true;
}

Scene* SceneManager::activeScene() const {
  return active_;
}
std::string SceneManager::activeSceneName() const {
  return active_ ? active_->name() : std::string();
}
// -1 stands both for no active scene and for one opened by path.
int SceneManager::activeSceneIndex() const {
  return active_ ? active_->index() : -1;
}

std::vector<Scene*> SceneManager::openScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

// Doesn't search the kept-alive scene, which therefore can't be unloaded by name.
Scene* SceneManager::sceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// Falls back to the kept-alive scene, so the result isn't null even before the first load.
Scene* SceneManager::sceneForNewObjects() const {
  return active_ ? active_ : persistent_.get();
}

// Waits for running parses before dropping their records, then destroys the open scenes first and
// the kept-alive objects last. The kept-alive scene itself remains, only emptied.
void SceneManager::destroyAll() {
  for (auto* p : {pending_.get(), prepared_.get()})
    if (p && p->parsed.valid()) p->parsed.wait();
  pending_.reset();
  prepared_.reset();
  for (auto& s : scenes_)
    for (auto& r : s->roots_) Lifecycle::destroyTree(*r);
  for (auto& r : persistent_->roots_) Lifecycle::destroyTree(*r);
  scenes_.clear();
  persistent_->roots_.clear();
  active_ = nullptr;
}

}  // namespace gr
