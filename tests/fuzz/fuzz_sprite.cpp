// fuzz_sprite.cpp -- a vector sprite file.
#include "fuzz_input.h"
#include "platform/core/json_document.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/vector_shape.h"

// Parses the input as JSON, then as a vector drawing; text that is not JSON never reaches the
// drawing parser, and its errors are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  if (!gr::parseJsonText(std::string(gr::fuzz::asText(data, size)), "Fuzz.json", doc)) return 0;
  gr::VectorDrawing drawing;
  std::string error;
  (void)gr::parseVectorDrawing(doc, "Fuzz.json", drawing, error);
  return 0;
}
