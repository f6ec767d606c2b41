// null_output.cpp -- mixing driven by game time instead of a sound card.
#include <algorithm>

#include "platform/audio/audio_output.h"

namespace gr::audio {

void NullOutput::advance(double seconds) {
  owed_ += std::max(0.0, seconds) * kSampleRate;
  long long frames = static_cast<long long>(owed_);
  owed_ -= static_cast<double>(frames);
  constexpr long long kChunk = 1024;
  while (frames > 0) {
    const int n = static_cast<int>(std::min(frames, kChunk));
    scratch_.resize(static_cast<size_t>(n) * kChannels);
    mixer_.render(scratch_.data(), n);
    if (capturing_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
    framesMixed_ += n;
    frames -= n;
  }
  mixer_.update();
}

}  // namespace gr::audio
