// sound_command.h -- the `gemroll sound ...` command: export clips as WAV files.
//
//   gemroll sound export NAME FILE.wav   renders clip NAME and writes it
//   gemroll sound list                   prints every clip name, sounds then music
//   gemroll sound level NAME             measures song NAME and prints the `gain`
//                                        line that brings it to its loudness
//
// Returns 0 on success, 2 on bad input (unknown clip, malformed description,
// bad arguments, unwritable file); messages go to stderr.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_result.h"

namespace gr::audio {

// Renders the named clip from the content folder and writes it to `path`.
Status exportWav(const std::string& contentDir, const std::string& name, const std::string& path);

// `args` are the words after "sound".
int runSoundCommand(const std::vector<std::string>& args, const std::string& contentDir);

}  // namespace gr::audio
