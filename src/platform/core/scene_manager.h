// scene_manager.h -- the scene list, and loading and unloading scenes.
//
// content/scenes/catalogue.json lists scene files in order; a scene's position is its
// index there and its name is the file name without folder and extension. A single
// load replaces every open scene (but the kept-alive objects) at the end of the frame
// after it was asked for; its file is parsed off the main thread meanwhile. Additive
// loads happen at once. A file that fails to load leaves the open scenes as they were.
// A scene may be prepared ahead (parsed off the main thread, nothing opened): the
// subsystems hear of it once parsed, to make ready what it needs (the renderer its
// shader programs), and its later load (single or additive) takes that parse.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace gr {

class Engine;
class Scene;

struct LoadOperation {
  std::string sceneName;
  bool done = false;
  std::string error;  // set when the load was refused
  bool isDone() const { return done; }
  bool failed() const { return !error.empty(); }
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The scene list. Paths are relative to the content folder.
  Result loadCatalogue(const std::string& catalogueFile);
  void setCatalogue(std::vector<std::string> paths) { catalogue_ = std::move(paths); }
  int sceneCount() const { return static_cast<int>(catalogue_.size()); }
  std::string scenePathByIndex(int index) const;  // "" when out of range
  static std::string nameFromPath(const std::string& path);
  int indexOfName(const std::string& name) const;  // -1 when not in the list
  // The name of the scene a load of `nameOrPath` opens; "" when there is none.
  std::string sceneNameOf(const std::string& nameOrPath) const;

  // Loads by scene name, position ("3") or file path.
  std::shared_ptr<LoadOperation> loadSceneAsync(const std::string& nameOrPath);
  std::shared_ptr<LoadOperation> loadSceneAsync(int index);
  // Parses the scene ahead without opening it (the open scenes stay as they are); a
  // later prepare of another scene replaces it. Names that are not found are ignored
  // here: the load itself reports them.
  void prepareScene(const std::string& nameOrPath);
  Result loadScene(const std::string& nameOrPath);  // single, completes now
  Result loadSceneAdditive(const std::string& nameOrPath);
  void unloadScene(const std::string& name);  // takes effect at the end of the frame

  Scene* activeScene() const;
  std::string activeSceneName() const;
  int activeSceneIndex() const;
  std::vector<Scene*> openScenes() const;  // load order, the kept-alive scene last
  Scene* sceneByName(const std::string& name) const;
  Scene& persistentScene() { return *persistent_; }
  Scene* sceneForNewObjects() const;  // the active scene, else the kept-alive one

  // The last replacing load that took effect: when it was asked for (wall
  // clock, for reports only) and the frame whose end swapped it in (0: before
  // the first frame). Its first frame on screen is the next one.
  struct LoadTiming {
    double requestedWallMs = 0.0;
    std::uint64_t swappedAfterFrame = 0;
    bool any = false;
  };
  const LoadTiming& lastLoad() const { return lastLoad_; }

  // Engine side: end of frame.
  void completePending();
  bool loadPending() const { return pending_ != nullptr; }
  void destroyAll();  // engine shutdown

  // The message of the first scene file that existed but could not be loaded (bad
  // JSON, a bad object), whoever asked for it; "" when none. A game that depends on
  // every scene it opens stops on it rather than waiting for a scene that never comes.
  const std::string& contentFault() const { return contentFault_; }
  // A fault a piece of a scene finds in it when it wakes or starts (a staircase with no
  // steps, an object with no floor under it): the scene's content fault like a bad file.
  void reportContentFault(const std::string& message);
  // Forgets it: a tool that opens scene after scene reports each one's.
  void clearContentFault() { contentFault_.clear(); }

 private:
  struct Pending {
    std::shared_ptr<LoadOperation> op;
    std::string path;  // content-relative or absolute file
    std::string name;
    int index = -1;
    std::shared_future<Result> parsed;
    std::shared_ptr<nlohmann::json> json;
    bool announced = false;  // prepared ahead: the subsystems have heard of the parsed file
    std::uint64_t requestedOnFrame = 0;
    double requestedWallMs = 0.0;
  };
  bool locate(const std::string& nameOrPath, std::string& path, std::string& name, int& index,
              std::string& error) const;
  // Starts parsing `p.path` off the main thread, or takes the prepared parse of it.
  void beginParse(Pending& p);
  // Tells the subsystems of a parse that has finished, once.
  void announceParsed(Pending* p);
  Result noteFault(Result failed);
  Result build(const std::string& path, const std::string& name, int index, const nlohmann::json& doc, bool replace);

  Engine& engine_;
  std::vector<std::string> catalogue_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::unique_ptr<Pending> pending_;
  std::unique_ptr<Pending> prepared_;  // parsed ahead, not asked to load yet
  LoadTiming lastLoad_;
  std::vector<std::string> unloads_;
  std::string contentFault_;
};

}  // namespace gr
