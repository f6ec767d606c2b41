// fuzz_song.cpp -- a song file, parsed (rendering a valid song is the synthesizer's
// own benchmark, not a parser's fault).
#include "fuzz_input.h"
#include "platform/audio/song_desc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)gr::audio::parseSongFile(gr::fuzz::asText(data, size), "fuzz.song");
  return 0;
}
