// fuzz_sound.cpp -- a sound file, parsed and every sound rendered (cut to a quarter
// second, so the fuzzer spends its time on the parser and the envelopes).
#include "fuzz_input.h"
#include "platform/audio/sound_desc.h"
#include "platform/audio/sound_render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto sounds = gr::audio::parseSoundFile(gr::fuzz::asText(data, size), "fuzz.sound");
  if (!sounds) return 0;
  for (gr::audio::SoundDesc s : sounds.value()) {
    if (s.length < 0.0 || s.length > 0.25) s.length = 0.25;
    (void)gr::audio::renderSound(s);
  }
  return 0;
}
