// wav_writer.cpp -- RIFF/WAVE with a float format chunk and a fact chunk.
#include "platform/audio/wav_writer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/audio/audio_format.h"

namespace gr::audio {

namespace {

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

std::string header(std::uint32_t frames) {
  const std::uint32_t dataBytes = frames * kChannels * 4;
  std::string h;
  h += "RIFF";
  put32(h, 4 + (8 + 18) + (8 + 4) + (8 + dataBytes));
  h += "WAVE";
  h += "fmt ";
  put32(h, 18);
  put16(h, 3);  // IEEE float
  put16(h, kChannels);
  put32(h, kSampleRate);
  put32(h, kSampleRate * kChannels * 4);
  put16(h, kChannels * 4);
  put16(h, 32);
  put16(h, 0);  // no extension
  h += "fact";
  put32(h, 4);
  put32(h, frames);
  h += "data";
  put32(h, dataBytes);
  return h;
}

}  // namespace

Status writeWav(const Clip& clip, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Status::failure("audio: cannot write '" + path + "': " + std::strerror(errno));
  const std::string h = header(static_cast<std::uint32_t>(clip.frames()));
  file.write(h.data(), static_cast<std::streamsize>(h.size()));
  // Samples are written little-endian; every platform we ship on is little-endian.
  const std::vector<float> samples = clip.floatSamples();  // a packed clip as it plays
  file.write(reinterpret_cast<const char*>(samples.data()),
             static_cast<std::streamsize>(samples.size() * sizeof(float)));
  file.close();
  if (!file) return Status::failure("audio: writing '" + path + "' failed");
  return success();
}

}  // namespace gr::audio
