// data_dir.cpp -- the default place of the player's data, after the XDG base directories.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace gr {

namespace {

std::string homeFromPasswd() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return {};
  return found->pw_dir;
}

}  // namespace

std::string defaultDataDir() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/gemroll";
  const char* envHome = std::getenv("HOME");
  std::string home = envHome && envHome[0] ? envHome : homeFromPasswd();
  if (home.empty()) return ".gemroll";
  return home + "/.local/share/gemroll";
}

}  // namespace gr
