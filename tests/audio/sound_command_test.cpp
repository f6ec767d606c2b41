// `gemroll sound export NAME FILE.wav`: writes a float WAV of the clip; bad input exits 2.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/sound_command.h"

namespace gr::audio {
namespace {

// Calls the sound command as a function, reads the one good export back to check its header fields
// against its real size, and runs a table of bad argument lists that must each return 2.
TEST(SoundCommand, ExportWritesAFloatWavOfTheClip) {
  const auto path = std::filesystem::temp_directory_path() / "gemroll-export-test.wav";
  ASSERT_EQ(runSoundCommand({"export", "UI Click", path.string()}, GEMROLL_CONTENT_DIR), 0);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(path);
  // ASSERT, because the reads below index into the header and would run past the end of a shorter
  // string.
  ASSERT_GT(bytes.size(), 58u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  EXPECT_EQ(static_cast<unsigned char>(bytes[20]), 3);  // IEEE float
  std::uint32_t rate = 0;
  std::memcpy(&rate, bytes.data() + 24, 4);
  EXPECT_EQ(rate, 48000u);
  std::uint32_t dataBytes = 0;
  std::memcpy(&dataBytes, bytes.data() + 54, 4);
  // The data size is the header's last field, bytes 54 to 57, so 58 plus that size must be the
  // whole file.
  EXPECT_EQ(bytes.size(), 58u + dataBytes);
  EXPECT_GT(dataBytes, 0u);
}

TEST(SoundCommand, BadInputExitsTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"export", "No Such Clip", "/tmp/x.wav"},
      {"export", "UI Click"},
      {"play", "UI Click"},
      {"export", "UI Click", "/no/such/dir/x.wav"},
  };
  for (const auto& args : cases) EXPECT_EQ(runSoundCommand(args, GEMROLL_CONTENT_DIR), 2) << args[0];
}

}  // namespace
}  // namespace gr::audio
