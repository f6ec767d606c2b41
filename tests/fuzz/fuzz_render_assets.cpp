// fuzz_render_assets.cpp -- one file as a material, a particle and a sky file alike
// (FUZZ_ASSET picks which loader this build of the target feeds).
#include "fuzz_input.h"
#include "platform/render/material_library.h"
#include "platform/render/particle_template.h"
#include "platform/render/sky_material.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = gr::fuzz::writeInput(data, size, "asset.json");
#if FUZZ_ASSET == 1
  gr::MaterialLibrary library;
#elif FUZZ_ASSET == 2
  gr::ParticleLibrary library;
#else
  gr::SkyLibrary library;
#endif
  (void)library.loadFile(file);
  return 0;
}
