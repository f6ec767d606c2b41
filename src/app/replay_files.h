// replay_files.h -- where a player's replays live and how a level is fingerprinted.
//
// Beside the preferences store: <data>/replays/<level>.best.replay (the fastest completed
// run of the level) and <level>.last.replay (the last completed run). Both are written
// whole or not at all (saveReplay), so a kill at any moment leaves the earlier files.
#pragma once

#include <string>

#include "menus/replay_shelf.h"
#include "platform/core/replay.h"

namespace gr {
class Engine;
}

namespace gr::app {

enum class ReplayKind { Best, Last };

// The level menus' view of the replays folder.
class ReplayShelfOnDisk : public game::ReplayShelf {
 public:
  explicit ReplayShelfOnDisk(std::string dataDir) : dataDir_(std::move(dataDir)) {}
  bool hasBestReplay(const std::string& level) const override;

 private:
  std::string dataDir_;
};

std::string replayPath(const std::string& dataDir, const std::string& level, ReplayKind kind);
// The fingerprint of a level as this content folder has it: its scene file, the scene
// list and every template (what a level is built from).
std::uint64_t levelFingerprint(Engine& engine, const std::string& level);
// Keeps a completed run as the last one, and as the best one when it may be (a helped run
// may not: it keeps no time) and is the first or faster than the stored best.
Result storeCompletedRun(const std::string& dataDir, const Replay& run, bool mayBeBest);
// The level's best replay, when there is one this game can play (same version and level).
bool loadBestReplay(Engine& engine, const std::string& dataDir, const std::string& level, Replay& out);
// Why this game cannot play `replay` here ("" when it can).
std::string replayMismatch(Engine& engine, const Replay& replay);

}  // namespace gr::app
