// rotation.cpp -- the ticks and their schedules.
#include "presentation/rotation.h"

#include "platform/core/transform.h"

namespace game {

// Spins the object through repeating calls of rotate; with xRotation at 1, one schedule turns it
// about 60 degrees a second, and a clickOn on top makes that 120.
void rotation::start() {
  invokeRepeating("rotate", 0.0f, kTickSeconds);
}

void rotation::clickOn() {
  invokeRepeating("rotate", 0.0f, kTickSeconds);
}

void rotation::clickOff() {
  cancelInvoke();
}

void rotation::onDisable() {
  cancelInvoke();
}

void rotation::rotate() {
  gr::Transform& t = transform();
  t.setLocalEulerAngles(t.localEulerAngles() + gr::Vec3(xRotation, yRotation, zRotation));
}

}  // namespace game
