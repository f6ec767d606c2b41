// objects_fixture.h -- the running test level (tests/level) with helpers for the level
// objects: blocks written as JSON, which pooled effects are playing and where, and the
// explode-block prize so far.
#pragma once

#include <string>
#include <vector>

#include "level_fixture.h"
#include "platform/core/math.h"

namespace game::test {

class ObjectsTest : public LevelTest {
 public:
  // A box of that tag and scale at `position`, with a dynamic body unless `body` is
  // false, and `components` (",{...}") added after its collider.
  static std::string box(const std::string& name, const std::string& tag, gr::Vec3 position,
                         gr::Vec3 scale = gr::Vec3(1.0f), bool body = true, const std::string& components = "");
  static std::string vec(gr::Vec3 v);

 protected:
  // loadLevel, then every pooled effect stopped (the test effect plays when made), so
  // `playing` shows only what the level's objects played.
  void load(const LevelOptions& options);

  // Where the copies of a pooled effect kind are playing now.
  std::vector<gr::Vec3> playing(int kind);
  // The explode-block prize collected this run.
  int explodePrize();
  gr::Rigidbody& bodyOf(const std::string& name);
  bool exists(const std::string& name) { return engine().find(name) != nullptr; }
};

}  // namespace game::test
