// sound_desc.h -- the text format of sound effects, parsed into plain data.
//
// A .sound file holds one or more sounds:
//
//   sound "Bump"                 # starts a sound; names are what the game asks for
//     variants 4 pitch -3 3 decay 0.8 1.2   # makes "Bump 1".."Bump 4"
//     level -4                   # peak level of the rendered clip, dBFS
//     length 0.4                 # optional: seconds (else until the last layer ends)
//     loop 0.25                  # optional: loopable, with this crossfade
//     echo delay 0.12 feedback 0.3 mix 0.2 [damp 0.3] [pingpong]
//     reverb decay 1.2 mix 0.2 [damp 0.4] [predelay 0.01] [width 1]
//     layer                      # starts a layer; layer keywords in patch_parser.h
//       wave noise
//       ...
//
// Variants differ by pitch, decay and noise seed, spread evenly over the ranges.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_result.h"
#include "platform/audio/effects.h"
#include "platform/audio/patch.h"

namespace gr::audio {

struct SoundDesc {
  std::string name;
  std::string file;
  int line = 0;  // where the sound starts, for messages
  std::vector<Patch> layers;
  double length = -1.0;         // < 0: until the last layer and effect tail end
  float levelDb = -3.0f;        // the rendered peak
  double loopCrossfade = -1.0;  // >= 0: the clip loops
  std::optional<EchoSettings> echo;
  float echoMix = 0.3f;
  std::optional<ReverbSettings> reverb;
  float reverbMix = 0.25f;
};

// Parses every sound of a file, variants expanded. Errors read "file:line: cause".
Result<std::vector<SoundDesc>> parseSoundFile(std::string_view text, const std::string& file);

// The gate of a sound layer: its `hold`, or attack + decay.
double soundLayerGate(const Patch& layer);

}  // namespace gr::audio
