// engine.h -- the engine: clock, scenes, objects, routines and subsystems, and the
// frame loop that drives them (the order is written once, in engine.cpp).
//
// One engine runs on the main thread. Game code reaches it through its components
// (`engine()`); tests make their own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/action_bindings.h"
#include "platform/core/frame_phases.h"
#include "platform/core/frame_tap.h"
#include "platform/core/game_object.h"
#include "platform/core/invoke_scheduler.h"
#include "platform/core/platform_event.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/subsystem.h"
#include "platform/core/template_library.h"
#include "platform/core/template_ref.h"
#include "platform/core/time.h"

namespace gr {

struct EngineConfig {
  std::string contentDir;              // the game's data folder
  bool headless = false;               // no window, no audio device, fixed frame time
  double fixedFrameTime = 1.0 / 60.0;  // real seconds per frame when headless
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine most recently made (tools and free functions that have no component).
  static Engine* current();
  // Makes this engine the current one again (after another engine lived and went).
  void makeCurrent();

  const EngineConfig& config() const { return config_; }
  const std::string& contentDir() const { return config_.contentDir; }
  bool headless() const { return config_.headless; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  // The last frame's cost by phase; subsystems add theirs (the renderer's).
  const FramePhases& phases() const { return phases_; }
  FramePhases& phases() { return phases_; }
  SceneManager& scenes() { return *scenes_; }
  const SceneManager& scenes() const { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  InvokeScheduler& invokes() { return *invokes_; }
  TemplateLibrary& templates() { return *templates_; }
  // Which keys and pad buttons drive which action (the registry and the key focus
  // read it; a capture in progress takes the next key first).
  ActionBindings& bindings() { return bindings_; }
  const ActionBindings& bindings() const { return bindings_; }

  // Subsystems take part in every frame, in the order they were added.
  template <class T, class... Args>
  T& addSubsystem(Args&&... args);
  template <class T>
  T* subsystem() const;
  void addSubsystem(std::unique_ptr<Subsystem> s);

  // Plain services (the preferences store, the ads provider...), one per type.
  template <class T>
  void setService(T* service) {
    services_[typeid(T)] = service;
  }
  template <class T>
  T* service() const;

  // The frame loop.
  void pushEvent(PlatformEvent e) { events_.push_back(std::move(e)); }
  // The events waiting for the next frame, taken away (a replay's controls read the
  // window while the replay stands paused and no frame runs).
  std::vector<PlatformEvent> takeEvents() { return std::exchange(events_, {}); }
  // Called from a subsystem's handleEvent: the event was used up there (the UI
  // clicked a focused button with it), so subsystems added later do not see it.
  void takeEvent() { eventTaken_ = true; }
  void runFrame(double realDeltaSeconds);
  void runFrames(int count);  // at the fixed frame time
  void requestQuit() { quit_ = true; }
  // A run recorder or player (frame_tap.h); null detaches. Not owned.
  void setFrameTap(FrameTap* tap) { tap_ = tap; }
  // The clock between frames, to start a replayed run where the recorded one started.
  EngineClock clock() const { return {time_, accumulator_}; }
  void setClock(const EngineClock& c) {
    time_ = c.time;
    accumulator_ = c.physicsBacklog;
  }
  bool quitRequested() const { return quit_; }

  // Objects.
  GameObject& createObject(const std::string& name, Transform* parent = nullptr);
  // A deep copy of a template file, at a world position and rotation, optionally under a parent.
  GameObject* instantiate(const TemplateRef& tpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
  GameObject* instantiate(const std::string& templateName, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // A deep copy of a live object with its current field values.
  GameObject* instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  void destroy(GameObject& object, float delaySeconds = 0.0f);  // at the end of the frame
  void destroy(Component& component);
  void destroyImmediate(GameObject& object);
  void keepAlive(GameObject& object);  // lives on across scene loads (must be a root)

  // Lookups over the open scenes; active objects only.
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
  GameObject* find(const std::string& nameOrPath) const;                // "Canvas/Panel" walks children
  void forEachObject(const std::function<void(GameObject&)>& f) const;  // active objects, depth first

  // Engine side, for the lifecycle.
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  std::size_t componentCount() const { return liveCount_; }
  bool inFrame() const { return inFrame_; }
  void notifyScenesReplaced();
  void notifyScenePrepared(const nlohmann::json& scene);

 private:
  FramePhases phases_;
  void startNewComponents();
  void runFixedSteps();
  void runHook(void (*hook)(Component&));
  void endOfFrame();
  void processDestroys();
  void compactComponents();
  std::shared_ptr<GameObject> makeObject(const std::string& name, Transform* parent, Scene* scene, bool building);
  std::shared_ptr<GameObject> cloneTree(const GameObject& src, Transform* parent, Scene* scene, struct CloneMap& map,
                                        std::vector<std::shared_ptr<GameObject>>& all);

  EngineConfig config_;
  Time time_;
  ActionBindings bindings_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<InvokeScheduler> invokes_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<PlatformEvent> events_;
  std::vector<Component*> components_;  // creation order; null where removed
  std::size_t liveCount_ = 0;
  struct DelayedDestroy {
    Handle<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Handle<GameObject>> pendingObjectDestroys_;
  std::vector<std::weak_ptr<Component>> pendingComponentDestroys_;
  double accumulator_ = 0.0;
  FrameTap* tap_ = nullptr;
  bool quit_ = false;
  bool eventTaken_ = false;
  bool inFrame_ = false;
};

template <class T, class... Args>
T& Engine::addSubsystem(Args&&... args) {
  auto s = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *s;
  subsystems_.push_back(std::move(s));
  return ref;
}

template <class T>
T* Engine::subsystem() const {
  for (const auto& s : subsystems_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

template <class T>
T* Engine::service() const {
  auto it = services_.find(typeid(T));
  return it == services_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* Engine::findObjectOfType() const {
  T* found = nullptr;
  for (Component* c : components_) {
    if (!c || c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy()) {
      found = t;
      break;
    }
  }
  return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c || c->destroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy()) out.push_back(t);
  }
  return out;
}

}  // namespace gr
