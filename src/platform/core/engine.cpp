// engine.cpp -- the frame loop. One frame, in this order:
//   1. platform events -> a binding capture in progress, then the subsystems (input
//      registry, UI pointer events: button handlers run here)
//   2. first runs ("start") of components that have not run yet
//   3. physics steps of 1/60 s of game time: components' physics-step hooks, then the
//      subsystems' step (the physics world and its contact events)
//   4. frame hooks, then routines waiting for the next frame or a time, then calls
//      scheduled by name, then delayed destroys that fell due
//   5. late-frame hooks, then the subsystems' late frame (animators, particles, audio)
//   6. render (not when headless)
//   7. end of frame: end-of-frame routines, deferred destroys, unloads and scene
//      swaps, freeing finished routines
#include "platform/core/engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/component.h"
#include "platform/core/lifecycle.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_builder.h"

namespace gr {

namespace {
// Drives the game one frame at a time and owns the schedulers, scenes and subsystems that take
// part. Components sit in one flat list that hooks walk by index; a removed one leaves a null
// entry until compaction at the end of a frame. Destroying is split in two: destroy marks and
// queues, and processDestroys later runs the hooks and unlinks. Copies and template instances are
// built completely first, with hooks held back, and then activated. Scenes and parents hold owning
// pointers, so the raw pointers returned here are good while the object stays in its tree.
Engine* g_current = nullptr;
}

Engine* Engine::current() {
  return g_current;
}

void Engine::makeCurrent() {
  g_current = this;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  routines_ = std::make_unique<RoutineScheduler>(time_);
  invokes_ = std::make_unique<InvokeScheduler>(time_);
  templates_ = std::make_unique<TemplateLibrary>(config_.contentDir);
  scenes_ = std::make_unique<SceneManager>(*this);
  g_current = this;
}

// Scenes are emptied first, while the schedulers and subsystems still exist for hooks that call
// them. Subsystems then go in reverse order of adding.
Engine::~Engine() {
  scenes_->destroyAll();
  routines_->sweep();
  // Subsystems go before the scheduler and scenes they may still point into.
  while (!subsystems_.empty()) subsystems_.pop_back();
  scenes_.reset();
  if (g_current == this) g_current = nullptr;
}

void Engine::addSubsystem(std::unique_ptr<Subsystem> s) {
  subsystems_.push_back(std::move(s));
}

void Engine::registerComponent(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  ++liveCount_;
}

void Engine::unregisterComponent(Component& c) {
  // A component that was never registered still has slot 0, so the pointer is compared before
  // clearing; otherwise it would wipe another component's entry. The entry becomes null instead of
  // being erased, which keeps the indices of a running pass valid.
  if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
    components_[c.slot_] = nullptr;
    --liveCount_;
  }
}

void Engine::compactComponents() {
  // With 100 live components the list is packed once it exceeds 264 entries, so a few holes do not
  // cost a pass. The order is kept, and with it the order in which hooks run.
  if (components_.size() <= 2 * liveCount_ + 64) return;
  std::size_t out = 0;
  for (Component* c : components_)
    if (c) {
      c->slot_ = out;
      components_[out++] = c;
    }
  components_.resize(out);
}

void Engine::notifyScenesReplaced() {
  pendingObjectDestroys_.clear();
  delayedDestroys_.clear();
  for (auto& s : subsystems_) s->scenesReplaced(*this);
}

void Engine::notifyScenePrepared(const nlohmann::json& scene) {
  for (auto& s : subsystems_) s->scenePrepared(*this, scene);
}

void Engine::runFrames(int count) {
  for (int i = 0; i < count && !quit_; ++i) runFrame(config_.fixedFrameTime);
}

void Engine::runFrame(double realDelta) {
  inFrame_ = true;
  if (tap_) tap_->frameBegins(*this, realDelta);
  const double unscaled = std::clamp(realDelta, 0.0, static_cast<double>(time_.maximumDeltaTime));
  time_.frameCount += 1;
  time_.unscaledDeltaTime = static_cast<float>(unscaled);
  time_.realtimeSinceStartup += unscaled;
  time_.deltaTime = static_cast<float>(unscaled * time_.timeScale * time_.speed);
  time_.time += time_.deltaTime;

  phases_ = FramePhases{};
  double mark = threadCpuMs();
  // Adds the time since the last mark and moves the mark. It adds rather than assigns because
  // logic is booked three times per frame.
  const auto lap = [&mark](double& phase) {
    const double now = threadCpuMs();
    phase += now - mark;
    mark = now;
  };

  // 1. events
  for (auto& s : subsystems_) s->beginFrame(*this);
  std::vector<PlatformEvent> events;
  // Events queued while this batch is handled land in the emptied events_ and wait for the next
  // frame, so the vector being looped over does not grow.
  events.swap(events_);
  if (tap_) tap_->frameEvents(*this, events);
  for (const auto& e : events) {
    if (e.kind == PlatformEvent::Kind::Quit) quit_ = true;
    if (bindings_.offer(e)) continue;
    eventTaken_ = false;
    for (auto& s : subsystems_) {
      s->handleEvent(*this, e);
      if (eventTaken_) break;
    }
  }
  for (auto& s : subsystems_) s->afterEvents(*this);

  lap(phases_.events);

  // 2. first runs
  startNewComponents();
  lap(phases_.logic);

  // 3. physics steps
  runFixedSteps();
  lap(phases_.physics);

  // 4. frame
  runHook(&Lifecycle::update);
  routines_->stepFrame();
  invokes_->step();
  for (auto& d : delayedDestroys_)
    if (d.due <= time_.time)
      if (GameObject* o = d.object.get()) destroy(*o);
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return d.due <= time_.time || !d.object; });

  // 5. late frame
  runHook(&Lifecycle::lateUpdate);
  for (auto& s : subsystems_) s->lateFrame(*this);
  lap(phases_.logic);

  // 6. render (the renderer books its own phases)
  if (!config_.headless)
    for (auto& s : subsystems_) s->render(*this);

  // 7. end of frame
  mark = threadCpuMs();
  endOfFrame();
  lap(phases_.logic);
  inFrame_ = false;
}

void Engine::startNewComponents() {
  // The size is read again on each turn, so a component added by a start hook can get its own
  // first run in the same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && Lifecycle::wantsStart(*c)) {
      // Keeps the component alive if its own start hook has it freed.
      std::shared_ptr<Component> keep = c->shared_from_this();
      Lifecycle::start(*c);
    }
  }
}

void Engine::runFixedSteps() {
  accumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  const float frameDelta = time_.deltaTime;
  int steps = 0;
  // With steps of 1/60 s, a 0.04 s frame runs two and carries about 0.0067 s over. The small
  // tolerance lets a frame of one step's length run its step even when float rounding leaves the
  // sum a hair short.
  while (accumulator_ + 1e-6 >= step && steps < 8) {
    accumulator_ -= step;
    ++steps;
    time_.inFixedStep = true;
    // Hooks that read deltaTime get the step length here; the frame's own value is put back after
    // each step.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += step;
    runHook(&Lifecycle::fixedUpdate);
    for (auto& s : subsystems_) s->fixedStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  if (steps == 8) accumulator_ = 0.0;  // too far behind: drop the backlog rather than spiral
  if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void Engine::runHook(void (*hook)(Component&)) {
  // Components added during the pass wait for their first run; index stays valid.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Destroys are deferred to the end of the frame, so `c` outlives its hook.
    if (c && Lifecycle::runs(*c)) hook(*c);
  }
}

// End-of-frame routines come first so that destroys they ask for still happen this frame. The
// sweep follows destroys and scene swaps, so it can also free routines that those have ended. The
// list is compacted only here, where no hook pass is walking it.
void Engine::endOfFrame() {
  routines_->stepEndOfFrame();
  processDestroys();
  scenes_->completePending();
  routines_->sweep();
  compactComponents();
  for (auto& s : subsystems_) s->endFrame(*this);
}

void Engine::processDestroys() {
  // Destroy hooks may ask for more destroys: drain.
  while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
    // Taking the batch out first lets destroy hooks queue more without disturbing this loop; the
    // outer loop picks those up.
    auto comps = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& w : comps) {
      std::shared_ptr<Component> c = w.lock();
      if (!c) continue;
      GameObject& o = c->gameObject();
      Lifecycle::destroyComponent(*c);
      std::erase(o.components_, c);
    }
    auto objs = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    // Roots leave their scene in one pass per scene; children leave their parent.
    std::vector<std::shared_ptr<GameObject>> keep;
    std::unordered_set<const GameObject*> gone;
    std::vector<Scene*> touched;
    for (auto& h : objs) {
      GameObject* o = h.get();
      if (!o) continue;
      // Holds the object until the end of this round, so unlinking cannot free it while its
      // pointer is still compared against the scene roots.
      keep.push_back(o->shared_from_this());
      gone.insert(o);
      Lifecycle::destroyTree(*o);
      if (Transform* p = o->transform_.parent_) {
        std::erase(p->children_, keep.back());
        o->transform_.parent_ = nullptr;
      } else if (o->scene_ && std::find(touched.begin(), touched.end(), o->scene_) == touched.end()) {
        touched.push_back(o->scene_);
      }
    }
    for (Scene* s : touched)
      std::erase_if(s->roots_, [&](const std::shared_ptr<GameObject>& r) { return gone.count(r.get()) > 0; });
  }
}

// Unlike destroy, this runs the hooks and unlinks at once. The local pointer may be the last
// owner, so the reference must not be used after the call.
void Engine::destroyImmediate(GameObject& o) {
  std::shared_ptr<GameObject> keep = o.shared_from_this();
  Lifecycle::destroyTree(o);
  if (Transform* p = o.transform_.parent_) {
    std::erase(p->children_, keep);
    o.transform_.parent_ = nullptr;
  } else if (o.scene_) {
    std::erase(o.scene_->roots_, keep);
  }
}

// With a parent the scene argument is ignored and the parent's scene is used; without one it must
// not be null. The tree shares ownership, which is why createObject can return a plain reference.
std::shared_ptr<GameObject> Engine::makeObject(const std::string& name, Transform* parent, Scene* scene,
                                               bool building) {
  auto o = std::make_shared<GameObject>(*this, name);
  o->building_ = building;
  o->scene_ = parent ? parent->gameObject().scene() : scene;
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(o);
  } else {
    scene->roots_.push_back(o);
  }
  return o;
}

GameObject& Engine::createObject(const std::string& name, Transform* parent) {
  return *makeObject(name, parent, scenes_->sceneForNewObjects(), false);
}

GameObject* Engine::instantiate(const TemplateRef& tpl, Vec3 position, Quat rotation, Transform* parent) {
  return instantiate(tpl.name, position, rotation, parent);
}

GameObject* Engine::instantiate(const std::string& name, Vec3 position, Quat rotation, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : scenes_->sceneForNewObjects();
  SceneBuilder builder(*this, *scene);
  LoadContext ctx(*this, "(copy of template \"" + name + "\")");
  std::shared_ptr<GameObject> o;
  try {
    o = builder.buildTemplate(name, parent, ctx);
    // Fixups run once the whole template exists. A LoadError from either step discards what was
    // built and gives null.
    ctx.runFixups();
  } catch (const LoadError& e) {
    builder.discard();
    std::fprintf(stderr, "gemroll: %s\n", e.what());
    return nullptr;
  }
  // Placed before activation, so hooks run by it already see the final position.
  o->transform_.setPosition(position);
  o->transform_.setRotation(rotation);
  builder.finish();
  Lifecycle::activate(*o);
  return o.get();
}

GameObject* Engine::instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : scenes_->sceneForNewObjects();
  CloneMap map;
  std::vector<std::shared_ptr<GameObject>> all;
  std::shared_ptr<GameObject> o = cloneTree(original, parent, scene, map, all);
  // Remapping waits until the tree is complete, since a field may refer to an object that was
  // cloned after its holder.
  for (auto& [from, to] : map.components)
    if (const ComponentType* t = to->type())
      for (const auto& f : t->fields) f.remap(*to, map);
  o->transform_.setPosition(position);
  o->transform_.setRotation(rotation);
  // Must precede activate: while building_ is set, setEnabled runs no hooks.
  for (auto& x : all) x->building_ = false;
  Lifecycle::activate(*o);
  return o.get();
}

std::shared_ptr<GameObject> Engine::cloneTree(const GameObject& src, Transform* parent, Scene* scene, CloneMap& map,
                                              std::vector<std::shared_ptr<GameObject>>& all) {
  // No hook runs before the whole copy exists.
  std::shared_ptr<GameObject> o = makeObject(src.name(), parent, scene, true);
  all.push_back(o);
  map.objects[&src] = o.get();
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->active_ = src.active_;
  o->transform_.localPosition_ = src.transform_.localPosition_;
  o->transform_.localRotation_ = src.transform_.localRotation_;
  o->transform_.localScale_ = src.transform_.localScale_;
  for (const auto& c : src.components_) {
    const ComponentType* type = c->type();
    if (c->destroyed() || !type || !type->clone) continue;
    std::shared_ptr<Component> copy = type->clone(*c);
    copy->type_ = type;
    map.components[c.get()] = copy.get();
    o->addComponent(std::move(copy));
  }
  for (const auto& child : src.transform_.children_)
    if (!child->destroyed()) cloneTree(*child, &o->transform_, scene, map, all);
  return o;
}

void Engine::destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    // A delay of 2 s asked at game time 10 falls due at 12; this request does not mark the object
    // until then.
    delayedDestroys_.push_back({Handle<GameObject>(&object), time_.time + delaySeconds});
    return;
  }
  if (object.destroyed_) return;
  object.destroyed_ = true;
  pendingObjectDestroys_.push_back(Handle<GameObject>(&object));
}

void Engine::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  pendingComponentDestroys_.push_back(component.weak_from_this());
}

void Engine::keepAlive(GameObject& object) {
  Transform& root = object.transform().root();
  GameObject& r = root.gameObject();
  if (r.scene_ == &scenes_->persistentScene()) return;
  // Leaving the old scene's roots could drop the last owner, so this holds the tree while it
  // moves. The move starts from the topmost object because a scene lists only its roots.
  std::shared_ptr<GameObject> keep = r.shared_from_this();
  std::erase(r.scene_->roots_, keep);
  Scene& p = scenes_->persistentScene();
  p.roots_.push_back(keep);
  r.visit([&](GameObject& g) { g.scene_ = &p; });
}

void Engine::forEachObject(const std::function<void(GameObject&)>& f) const {
  for (Scene* s : scenes_->openScenes()) {
    // A copy, so the callback may add or remove roots.
    const auto roots = s->roots();
    for (const auto& r : roots) {
      if (!r->activeSelf()) continue;
      std::function<void(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeSelf()) return;
        f(g);
        for (std::size_t i = 0; i < g.transform().childCount(); ++i) walk(g.transform().child(i)->gameObject());
      };
      walk(*r);
    }
  }
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject& g) {
    // The walk does not stop at a match, so the guard keeps the first one.
    if (!found && g.tag() == tag && !g.destroyed()) found = &g;
  });
  return found;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  forEachObject([&](GameObject& g) {
    if (g.tag() == tag && !g.destroyed()) out.push_back(&g);
  });
  return out;
}

GameObject* Engine::find(const std::string& nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    // "Board/Gems/Red" looks for an active root Board and passes "Gems/Red" on to its transform.
    // Roots of the same name are tried in turn until one has an active match.
    const std::string first = nameOrPath.substr(0, slash);
    for (Scene* s : scenes_->openScenes())
      for (const auto& r : s->roots())
        if (r->name() == first && r->activeInHierarchy())
          if (Transform* t = r->transform().find(nameOrPath.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    return nullptr;
  }
  GameObject* found = nullptr;
  forEachObject([&](GameObject& g) {
    if (!found && g.name() == nameOrPath) found = &g;
  });
  return found;
}

}  // namespace gr
