// objects_fixture.cpp -- the helpers of the level objects' tests.
#include "objects_fixture.h"

#include "platform/render/particle_system.h"
#include "presentation/particle_holder.h"
#include "vocabulary/scoring.h"

namespace game::test {

// Writes a JSON array. std::to_string keeps six decimals, so 0.5 becomes 0.500000 and finer
// differences are lost.
std::string ObjectsTest::vec(gr::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// The leading comma lets boxes be joined end to end. The text must end with the object's closing
// brace, because callers may remove that last character to add children.
std::string ObjectsTest::box(const std::string& name, const std::string& tag, gr::Vec3 position, gr::Vec3 scale,
                             bool body, const std::string& components) {
  return R"(,
  {"name": ")" +
         name + R"(", "tag": ")" + tag + R"(", "position": )" + vec(position) + R"(, "scale": )" + vec(scale) +
         R"(, "components": [)" + (body ? R"({"type": "Rigidbody"}, )" : "") + R"({"type": "BoxCollider"})" +
         components + "]}";
}

void ObjectsTest::load(const LevelOptions& options) {
  loadLevel(options);
  // Looked up after loadLevel, since the effects to stop belong to the new level. A level without
  // a holder or pool is left as it is, and empty slots are skipped.
  auto* holder = engine().findObjectOfType<ParticleHolder>();
  for (int kind = 0; holder && holder->particlePool && kind < kParticleKindCount; ++kind)
    for (const auto& copy : *holder->particlePool->ring(kind))
      if (copy) copy->Stop();
}

// Without a holder or a pool the result is empty, just as when no effect is playing.
std::vector<gr::Vec3> ObjectsTest::playing(int kind) {
  std::vector<gr::Vec3> at;
  auto* holder = engine().findObjectOfType<ParticleHolder>();
  if (!holder || !holder->particlePool) return at;
  for (const auto& copy : *holder->particlePool->ring(kind))
    if (copy && copy->isPlaying()) at.push_back(copy->transform().position());
  return at;
}

int ObjectsTest::explodePrize() {
  return engine().findObjectOfType<game::Scoring>()->ExplodeBlockPrizeSoFar();
}

// Throws with the object's name when there is no body, so a failing test tells which object was
// set up wrongly.
gr::Rigidbody& ObjectsTest::bodyOf(const std::string& name) {
  auto* body = object(name).getComponent<gr::Rigidbody>();
  if (!body) throw std::runtime_error(name + " has no rigid body");
  return *body;
}

}  // namespace game::test
