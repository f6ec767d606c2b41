// fuzz_template.cpp -- a template file, copied into a scene twice (the second copy
// takes the cached definition).
#include "fuzz_engine.h"
#include "fuzz_input.h"
#include "platform/core/json_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gr::Engine& engine = gr::fuzz::gameEngine();
  nlohmann::json def;
  if (!gr::parseJsonText(std::string(gr::fuzz::asText(data, size)), "Fuzz.json", def)) return 0;
  engine.templates().add("Fuzz Template", def);
  const std::string scene = R"({"objects": [{"template": "Fuzz Template"}, {"template": "Fuzz Template"}]})";
  const std::string file =
      gr::fuzz::writeInput(reinterpret_cast<const std::uint8_t*>(scene.data()), scene.size(), "Template Scene.json");
  gr::fuzz::loadScene(engine, file);
  return 0;
}
