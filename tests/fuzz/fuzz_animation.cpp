// fuzz_animation.cpp -- an animator controller file.
#include "fuzz_input.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/json_document.h"

// Parses the input as JSON and hands it to the animator controller parser; invalid JSON stops
// early, and a refusal is as good as a success.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  if (!gr::parseJsonText(std::string(gr::fuzz::asText(data, size)), "Fuzz.json", doc)) return 0;
  gr::AnimatorController controller;
  std::string error;
  (void)gr::parseAnimatorController(doc, "Fuzz.json", controller, error);
  return 0;
}
