// patch_parser.h -- reads the layer keywords shared by sound and song files.
//
//   wave saw            duty 0.3            freq 160 -> 45 over 0.08 curve 3
//   pitch 12 -> 0 over 0.05                 vibrato 5.5 0.15 delay 0.3
//   tremolo 6 0.4       fm 2 3 -> 0.5 over 0.6
//   unison 3 detune 12 width 0.6
//   attack 0.01  decay 0.2  sustain 0.5  release 0.3   (or: adsr A D S R)
//   filter lowpass 3000 -> 400 over 0.3 q 2   (x4 = four times the note's pitch)
//   gain -6   pan -0.3   at 0.05   hold 0.2   seed 7
#pragma once

#include "platform/audio/patch.h"
#include "platform/audio/text_lines.h"

namespace gr::audio {

// Applies the line to the patch if its first word is a layer keyword. Returns
// false when the keyword is not one (the caller tries its own); throws
// DescriptionError for a layer keyword with bad values.
bool parsePatchLine(Patch& patch, const LineReader& line);

}  // namespace gr::audio
