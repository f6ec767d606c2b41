// bad_settings_file.h -- the cases of a refused services settings file, shared by the
// ads and the game-services settings tests: a file written to the temp folder, and what
// the refusal must mention.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace gr::test {

inline std::string writeTempSettings(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("gemroll-services-" + name + ".json");
  std::ofstream(path) << text;
  return path.string();
}

struct BadFile {
  const char* name;
  const char* text;
  const char* mentions;  // part of the message
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << "error mentions " << c.mentions; }
};

}  // namespace gr::test
