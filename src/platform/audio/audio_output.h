// audio_output.h -- where the mixed audio goes: a sound device, or nowhere.
//
// A device output pulls audio from the mixer on its own thread. The null output
// has no thread: advance() mixes as much audio as game time has passed, on the
// game thread, so voices start, run and end exactly as they would with a device
// (headless runs, --mute, tests, and machines without a sound card).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace gr::audio {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual const char* name() const = 0;
  // Called once per game frame with the real time the frame took.
  virtual void advance(double seconds) = 0;
};

class NullOutput final : public AudioOutput {
 public:
  explicit NullOutput(Mixer& mixer) : mixer_(mixer) {}
  const char* name() const override { return "null"; }
  void advance(double seconds) override;

  // Tests: keep what is mixed from now on (interleaved stereo).
  void startCapture() {
    capturing_ = true;
    captured_.clear();
  }
  const std::vector<float>& captured() const { return captured_; }
  long long framesMixed() const { return framesMixed_; }

 private:
  Mixer& mixer_;
  double owed_ = 0.0;  // fractions of a frame carried to the next advance
  long long framesMixed_ = 0;
  bool capturing_ = false;
  std::vector<float> captured_;
  std::vector<float> scratch_;
};

inline constexpr int kDeviceFrames = 512;  // the device buffer: about 11 ms at 48 kHz

// Opens the default sound device at 48 kHz stereo with a small buffer. Returns
// null and sets `error` when there is no usable device.
std::unique_ptr<AudioOutput> openDeviceOutput(Mixer& mixer, std::string& error);

}  // namespace gr::audio
