// replay.h -- a recorded run: what the simulation needs to run it again exactly, and the
// ball's track for drawing a ghost without simulating twice.
//
// A replay holds the scene run and a fingerprint of its content, the random seed, the
// screen size and clock the run started from, the saved settings it started with, and
// per frame the real time step and the platform events that reached the game. The file
// form is versioned and checksummed: a file of another format version, truncated,
// corrupted or not a replay at all is refused with a message naming the cause, never
// half read. Formats are only ever added to (a new version number), never changed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/frame_tap.h"
#include "platform/core/math.h"
#include "platform/core/platform_event.h"
#include "platform/core/result.h"

namespace gr {

struct ReplayFrame {
  double realDelta = 0.0;  // as passed to Engine::runFrame
  std::vector<PlatformEvent> events;
};

// A saved setting as the run found it (the same three kinds the preferences store keeps).
using ReplayValue = std::variant<std::int32_t, float, std::string>;

struct Replay {
  static constexpr std::uint16_t kFormatVersion = 1;
  static constexpr int kTrackEvery = 6;  // frames between two points of the ball's track

  std::string gameVersion;
  std::string scene;                     // the scene the run played
  std::uint64_t contentFingerprint = 0;  // of that scene's files (see contentFingerprint)
  std::uint32_t seed = 0;                // the game's random seed for the run
  int width = 0, height = 0;             // the screen the UI laid out for
  EngineClock startClock;
  std::vector<std::pair<std::string, ReplayValue>> settings;
  std::vector<ReplayFrame> frames;
  std::vector<Vec3> track;  // the ball at frames 0, kTrackEvery, 2 kTrackEvery...
  float runSeconds = 0.0f;  // the run's time as the game counted it
};

// The file's bytes, and back. `decodeReplay` fails with the cause alone ("truncated",
// "not a replay", ...); loadReplay adds the file's name.
std::string encodeReplay(const Replay& replay);
Result decodeReplay(const std::string& bytes, Replay& out);
Result loadReplay(const std::string& path, Replay& out);
// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`:
// a crash or kill at any moment leaves either the old file or the new one, whole.
Result saveReplay(const std::string& path, const Replay& replay);

// FNV-1a over the bytes of these files, in order (a missing file counts as empty).
std::uint64_t contentFingerprint(const std::vector<std::string>& files);

}  // namespace gr
