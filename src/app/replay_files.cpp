// replay_files.cpp -- storing best and last runs, and checking a replay fits this game.
#include "replay_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "command_line.h"
#include "platform/core/engine.h"

namespace gr::app {

namespace fs = std::filesystem;

namespace {
// Keeps two runs per level, the last and the best, in the replays folder under the data directory,
// and decides whether a stored run still fits this game. storeCompletedRun writes the last run
// first and then the best if it was beaten. A replay carries its game version and a content
// fingerprint, which replayMismatch compares with the present ones before loadBestReplay accepts
// it. Slashes in a level name become underscores, so the name stays a single file name.
std::string fileStem(const std::string& level) {
  std::string s = level;
  std::replace(s.begin(), s.end(), '/', '_');
  return s;
}

// Temporary files of a save that a kill interrupted.
void removeStaleTemporaries(const fs::path& dir) {
  // With an error code a missing folder gives an empty walk instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().find(".replay.tmp") != std::string::npos) fs::remove(e.path(), ec);
}
}  // namespace

std::string replayPath(const std::string& dataDir, const std::string& level, ReplayKind kind) {
  // A level "A/B" with kind Best gives replays/A_B.best.replay.
  return (fs::path(dataDir) / "replays" /
          (fileStem(level) + (kind == ReplayKind::Best ? ".best" : ".last") + ".replay"))
      .string();
}

bool ReplayShelfOnDisk::hasBestReplay(const std::string& level) const {
  std::error_code ec;
  return fs::is_regular_file(replayPath(dataDir_, level, ReplayKind::Best), ec);
}

std::uint64_t levelFingerprint(Engine& engine, const std::string& level) {
  const fs::path content = engine.contentDir();
  const int index = engine.scenes().indexOfName(level);
  std::vector<std::string> files{(content / "scenes" / "catalogue.json").string()};
  // An unknown level adds no file, so its fingerprint covers just the catalogue and the templates.
  if (index >= 0) files.push_back((content / engine.scenes().scenePathByIndex(index)).string());
  std::vector<std::string> templates;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(content / "templates", ec))
    if (e.is_regular_file()) templates.push_back(e.path().string());
  // A directory walk has no fixed order; sorting gives the same list for the same files.
  std::sort(templates.begin(), templates.end());
  files.insert(files.end(), templates.begin(), templates.end());
  return contentFingerprint(files);
}

Result storeCompletedRun(const std::string& dataDir, const Replay& run, bool mayBeBest) {
  const fs::path dir = fs::path(dataDir) / "replays";
  std::error_code ec;
  fs::create_directories(dir, ec);
  removeStaleTemporaries(dir);
  // If this save fails the function returns here and the best run is left untouched.
  if (Result r = saveReplay(replayPath(dataDir, run.scene, ReplayKind::Last), run); !r) return r;
  if (!mayBeBest) return Result::ok();
  Replay best;
  // A best run that cannot be loaded, or comes from another version or other content, is replaced
  // even by a slower run. Otherwise the time must be strictly lower: 41.2 against 41.2 keeps the
  // old one.
  const bool faster = !loadReplay(replayPath(dataDir, run.scene, ReplayKind::Best), best) ||
                      best.gameVersion != run.gameVersion || best.contentFingerprint != run.contentFingerprint ||
                      run.runSeconds < best.runSeconds;
  return faster ? saveReplay(replayPath(dataDir, run.scene, ReplayKind::Best), run) : Result::ok();
}

std::string replayMismatch(Engine& engine, const Replay& replay) {
  if (replay.gameVersion != version())
    return "recorded by Gemroll " + replay.gameVersion + "; this is Gemroll " + version();
  // Asked before the fingerprint, which would otherwise be computed without a level file and blame
  // a change.
  if (engine.scenes().indexOfName(replay.scene) < 0) return "the level \"" + replay.scene + "\" is not in this game";
  if (levelFingerprint(engine, replay.scene) != replay.contentFingerprint)
    return "the level \"" + replay.scene + "\" has changed since the run was recorded";
  return {};
}

bool loadBestReplay(Engine& engine, const std::string& dataDir, const std::string& level, Replay& out) {
  // out may already hold a loaded run when this returns false for a mismatch, so use it only on
  // true.
  return loadReplay(replayPath(dataDir, level, ReplayKind::Best), out) && replayMismatch(engine, out).empty();
}

}  // namespace gr::app
