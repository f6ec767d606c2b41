// fuzz_input.cpp -- the per-process folder and the input file.
#include "fuzz_input.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace gr::fuzz {

// Names a temp folder after the process id, creates it on first use, and overwrites input files
// inside it.
const std::string& processFolder() {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("gemroll-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
  }();
  return folder;
}

std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = processFolder() + "/" + name;
  // Truncating keeps the tail of a longer earlier input out of this one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace gr::fuzz
