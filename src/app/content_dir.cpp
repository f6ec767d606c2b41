// content_dir.cpp -- finding the data folder of a built or installed game.
#include "content_dir.h"

#include <filesystem>
#include <system_error>

namespace gr::app {

namespace fs = std::filesystem;

namespace {
// The error_code overload makes a missing or unreadable path count as false instead of throwing.
bool holdsContent(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "scenes" / "catalogue.json", ec);
}

// Compares the folders on disk, not their spelling, so a path through a symlink still matches. A
// path that does not exist gives false.
bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}
}  // namespace

// Builds the candidates in order of preference and returns the first that holds the catalogue. An
// override returns at once, without that check.
std::optional<std::string> findContentDir(const ContentSearch& s, std::string& error) {
  if (!s.override.empty()) return s.override;
  std::vector<fs::path> candidates;
  if (!s.executableDir.empty()) candidates.push_back(fs::path(s.executableDir) / s.fromExecutable);
  // The build's own content is a candidate only when the binary runs from the build folder, so a
  // copy run from elsewhere does not pick it up.
  if (sameFolder(s.executableDir, s.buildDir)) candidates.push_back(s.buildContent);
  if (!s.installedContent.empty()) candidates.push_back(s.installedContent);
  for (const fs::path& c : candidates)
    if (holdsContent(c)) return c.lexically_normal().string();
  error = "cannot find the game's content (scenes/catalogue.json) in";
  for (const fs::path& c : candidates) error += " " + c.lexically_normal().string();
  error += "; give its folder with --content DIR";
  return std::nullopt;
}

std::string executableDir() {
  std::error_code ec;
  // On failure the empty result makes findContentDir skip both candidates that depend on the
  // binary's folder.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

ContentSearch contentSearchFor(const std::string& override) {
  return ContentSearch{.override = override,
                       .executableDir = executableDir(),
                       .fromExecutable = GEMROLL_CONTENT_FROM_BINARY,
                       .buildDir = GEMROLL_BUILD_DIR,
                       .buildContent = GEMROLL_CONTENT_DIR,
                       .installedContent = GEMROLL_INSTALLED_CONTENT};
}

}  // namespace gr::app
