// physics_fixture.h -- a headless engine with the physics subsystem, an empty scene,
// helpers that build floors and balls in code, and a component that writes down the
// contact events its object receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "test_engine.h"

namespace gr::test {

// Everything an object is told about contacts, in order.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string what;   // "collision enter", "collision exit", "trigger enter", "trigger exit"
    std::string other;  // the other collider's object
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
  };
  std::vector<Entry> entries;

  int count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what ? 1 : 0;
    return n;
  }
  std::vector<std::string> whats() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.what + " " + e.other);
    return out;
  }

 protected:
  void onCollisionEnter(const Collision& c) override { add("collision enter", c); }
  void onCollisionExit(const Collision& c) override { add("collision exit", c); }
  void onTriggerEnter(Collider& other) override {
    entries.push_back({"trigger enter", other.gameObject().name(), {}, {}});
  }
  void onTriggerExit(Collider& other) override {
    entries.push_back({"trigger exit", other.gameObject().name(), {}, {}});
  }

 private:
  void add(const std::string& what, const Collision& c) {
    entries.push_back({what, c.collider->gameObject().name(), c.relativeVelocity, c.contacts});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    registerPhysicsComponents();
    physics = &t->addSubsystem<Physics>(t.engine());
    t.emptyScene();
  }

  Engine& engine() { return t.engine(); }

  // A static box whose top face is at `top`.
  GameObject& floor(const std::string& name = "Floor", float top = 0.0f, Vec3 size = {40, 1, 40}) {
    GameObject& o = engine().createObject(name);
    o.transform().setPosition({0, top - size.y * 0.5f, 0});
    o.addComponent<BoxCollider>()->size = size;
    return o;
  }

  // A dynamic ball of diameter 1.
  GameObject& ball(const std::string& name, Vec3 position, bool gravity = true) {
    GameObject& o = engine().createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>();
    o.addComponent<Rigidbody>()->useGravity = gravity;
    return o;
  }

  GameObject& triggerBox(const std::string& name, Vec3 position, Vec3 size) {
    GameObject& o = engine().createObject(name);
    o.transform().setPosition(position);
    auto* b = o.addComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = true;
    return o;
  }

  static ContactLog& log(GameObject& o) {
    if (auto* l = o.getComponent<ContactLog>()) return *l;
    return *o.addComponent<ContactLog>();
  }

  TestEngine t;
  Physics* physics = nullptr;
};

}  // namespace gr::test
