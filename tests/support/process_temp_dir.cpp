// process_temp_dir.cpp -- per-process temporary folders, removed at exit.
#include "process_temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace gr::test {

namespace fs = std::filesystem;

namespace {

// Creates temporary folders named after the process id and notes each in a shared list, which an
// exit handler walks to delete them. One mutex guards the list in both places.
std::mutex& dirsMutex() {
  static std::mutex m;
  return m;
}

std::vector<fs::path>& dirsToRemove() {
  static std::vector<fs::path> dirs;
  return dirs;
}

void removeAll() {
  std::lock_guard<std::mutex> lock(dirsMutex());
  for (const fs::path& dir : dirsToRemove()) {
    // With an error code a failed removal does not throw out of the exit handler, and the
    // remaining folders are still tried.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
}

}  // namespace

fs::path freshProcessTempDir(const std::string& prefix) {
  const fs::path dir = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::lock_guard<std::mutex> lock(dirsMutex());
  // Registered once, for the first folder. The list and mutex already exist by then, so they are
  // destroyed only after the handler has run.
  if (dirsToRemove().empty()) std::atexit(removeAll);
  dirsToRemove().push_back(dir);
  return dir;
}

void writeTextFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file);
  out << text;
}

std::string readTextFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace gr::test
