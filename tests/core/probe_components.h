// probe_components.h -- small components for the core tests: they record the hooks
// they see into a shared log.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace gr::test {

// Gives the core tests a component that writes its label and the hook's name to one shared log, so
// hook order can be compared as plain strings. Its fields offer scene data a range of kinds to
// fill: text, numbers, references, a list and a template. registerProbe ties the names used in
// scene files and in calls by name to these members.
inline std::vector<std::string>& hookLog() {
  // Made on the first call and kept until the program ends, so tests must clear it themselves.
  static std::vector<std::string> log;
  return log;
}

class Probe : public Component {
 public:
  std::string label = "probe";
  int count = 0;
  float speed = 1.0f;
  Handle<GameObject> target;
  Handle<Probe> peer;
  std::vector<int> numbers;
  TemplateRef spawn;

  void Tick() { ++count; }
  void Add(int n) { count += n; }

 protected:
  // Label "a" in awake gives the entry "a.awake".
  void log(const char* hook) { hookLog().push_back(label + "." + hook); }
  void awake() override { log("awake"); }
  void onEnable() override { log("enable"); }
  void start() override { log("start"); }
  void fixedUpdate() override { log("fixed"); }
  void update() override { log("update"); }
  void lateUpdate() override { log("late"); }
  void onDisable() override { log("disable"); }
  void onDestroy() override { log("destroy"); }
};

inline void registerProbe() {
  registerComponent<Probe>("Probe")
      .field("label", &Probe::label)
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("target", &Probe::target)
      .field("peer", &Probe::peer)
      .field("numbers", &Probe::numbers)
      .field("spawn", &Probe::spawn)
      .method("Tick", &Probe::Tick)
      .method("Add", &Probe::Add);
}

}  // namespace gr::test
