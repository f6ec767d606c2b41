// mastering.cpp -- level, DC and loop-join steps for rendered clips.
#include "platform/audio/mastering.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_format.h"
#include "platform/audio/decibel.h"

namespace gr::audio {

Levels measure(const std::vector<float>& stereo) {
  Levels l;
  double sum = 0.0;
  for (float s : stereo) {
    l.peak = std::max(l.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  if (!stereo.empty()) l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size())));
  return l;
}

void removeDc(std::vector<float>& stereo) {
  const double r = 1.0 - 2.0 * 3.141592653589793 * 8.0 / kSampleRate;
  for (int c = 0; c < kChannels; ++c) {
    // State starts at zero for each channel, so a constant 0.1 comes out as 0.1, 0.1 * r, 0.1 *
    // r^2 and fades away.
    double x1 = 0.0, y1 = 0.0;
    for (size_t i = static_cast<size_t>(c); i < stereo.size(); i += kChannels) {
      const double x = stereo[i];
      const double y = x - x1 + r * y1;
      x1 = x;
      y1 = y;
      stereo[i] = static_cast<float>(y);
    }
  }
}

static void scale(std::vector<float>& stereo, float g) {
  for (float& s : stereo) s *= g;
}

void normalizePeak(std::vector<float>& stereo, float peakDb) {
  const Levels l = measure(stereo);
  // A near-silent buffer would need a huge gain, or a division by zero, so it is left as it is.
  if (l.peak <= 1e-9f) return;
  scale(stereo, dbToGain(peakDb) / l.peak);
}

void normalizeLoudness(std::vector<float>& stereo, float rmsDb, float ceilingDb) {
  const Levels l = measure(stereo);
  if (l.peak <= 1e-9f) return;
  // The smaller gain wins: RMS 0.1 and peak 0.8 aimed at 0.2 and 1.0 allow 2 and 1.25, so 1.25 is
  // used and the RMS ends at 0.125.
  scale(stereo, std::min(dbToGain(rmsDb) / l.rms, dbToGain(ceilingDb) / l.peak));
}

void fadeOutEnd(std::vector<float>& stereo, long long frames) {
  const long long total = static_cast<long long>(stereo.size()) / kChannels;
  frames = std::min(frames, total);
  for (long long i = 0; i < frames; ++i) {
    // i counts back from the last frame: a fade of 4 scales the final frames by 0.75, 0.5, 0.25
    // and 0.
    const float g = static_cast<float>(i) / static_cast<float>(frames);  // 0 at the very end
    const long long f = total - 1 - i;
    stereo[2 * f] *= g;
    stereo[2 * f + 1] *= g;
  }
}

void wrapTail(std::vector<float>& stereo, long long loopFrames) {
  const size_t loop = static_cast<size_t>(loopFrames) * kChannels;
  if (loop == 0) return;
  // The modulo folds a tail longer than the loop round more than once. `loop` counts samples in
  // whole frames, so left stays on left.
  for (size_t i = loop; i < stereo.size(); ++i) stereo[i % loop] += stereo[i];
  stereo.resize(loop);
}

void crossfadeLoop(std::vector<float>& stereo, long long loopFrames, long long fadeFrames) {
  const long long total = static_cast<long long>(stereo.size()) / kChannels;
  fadeFrames = std::min(fadeFrames, total - loopFrames);
  for (long long i = 0; i < fadeFrames; ++i) {
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fadeFrames);
    const float in = static_cast<float>(std::sin(x * 1.5707963267948966));
    const float out = static_cast<float>(std::cos(x * 1.5707963267948966));
    for (int c = 0; c < kChannels; ++c) {
      float& head = stereo[static_cast<size_t>(2 * i + c)];
      // Frame 0 is mostly the material that followed the loop's last frame, so the jump back
      // continues the sound. A fade of 2 takes 0.92 then 0.38 of it, against 0.38 then 0.92 of the
      // head.
      head = head * in + stereo[static_cast<size_t>(2 * (loopFrames + i) + c)] * out;
    }
  }
  stereo.resize(static_cast<size_t>(loopFrames) * kChannels);
}

}  // namespace gr::audio
