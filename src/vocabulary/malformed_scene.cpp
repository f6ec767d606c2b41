// malformed_scene.cpp -- the message, then a stop with the bad-input exit code.
#include "vocabulary/malformed_scene.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace game {

namespace {

MalformedSceneStop customStop = nullptr;

[[noreturn]] void stopWith(const std::string& message) {
  if (customStop) customStop(message);
  std::fprintf(stderr, "gemroll: %s\n", message.c_str());
  // A refusal of bad content, not a crash. Nothing saved is lost: every write of the
  // preferences store is already on disk when it returns.
  std::fflush(stderr);
  std::_Exit(2);
}

}  // namespace

void setMalformedSceneStop(MalformedSceneStop stop) {
  customStop = stop;
}

void malformedScene(const gr::Component& who, const std::string& what) {
  const std::string scene = who.engine().scenes().activeSceneName();
  stopWith("malformed scene \"" + scene + "\": " + who.typeName() + " on \"" + who.gameObject().name() + "\": " + what);
}

void malformedScene(const std::string& typeName, const std::string& what) {
  const gr::Engine* engine = gr::Engine::current();
  const std::string scene = engine ? engine->scenes().activeSceneName() : std::string();
  stopWith("malformed scene \"" + scene + "\": " + typeName + ": " + what);
}

}  // namespace game
