// wav_writer.h -- writes a clip as a standard WAV file.
//
// 32-bit float PCM (format 3), 48 kHz stereo: exactly the samples the mixer plays,
// readable by sox, players and editors.
#pragma once

#include <string>

#include "platform/audio/audio_result.h"
#include "platform/audio/clip.h"

namespace gr::audio {

Status writeWav(const Clip& clip, const std::string& path);

}  // namespace gr::audio
