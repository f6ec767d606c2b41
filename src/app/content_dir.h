// content_dir.h -- where the game's data folder is.
//
// In order: --content DIR when given; the installed layout beside the binary
// (<bindir>/../share/gemroll, so a package unpacked anywhere finds its own data); the
// source tree's content/ when the binary is the one in its build folder; the install
// prefix's data folder. A folder counts only when it holds scenes/catalogue.json.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gr::app {

struct ContentSearch {
  std::string override;        // --content, taken as given
  std::string executableDir;   // the folder of the running binary ("" if unknown)
  std::string fromExecutable;  // the data folder relative to the binary's folder
  std::string buildDir;        // the build folder and the content its binary uses
  std::string buildContent;
  std::string installedContent;  // the absolute data folder of the install prefix
};

// The chosen folder, or nullopt with `error` naming every place looked at.
std::optional<std::string> findContentDir(const ContentSearch& search, std::string& error);
// The search this binary makes, from its own location and the paths it was built with.
ContentSearch contentSearchFor(const std::string& override);
// `/proc/self/exe`'s folder, or "" where the system does not say.
std::string executableDir();

}  // namespace gr::app
