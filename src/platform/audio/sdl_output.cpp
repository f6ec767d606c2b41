// sdl_output.cpp -- the SDL2 sound device; the only file of the engine's audio
// that includes SDL. The device thread calls the mixer directly, which never
// blocks, so the callback holds no lock.
#include <SDL.h>

#include "platform/audio/audio_output.h"

namespace gr::audio {

namespace {

class SdlOutput final : public AudioOutput {
 public:
  SdlOutput(Mixer& mixer, SDL_AudioDeviceID device) : mixer_(mixer), device_(device) {}
  ~SdlOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return "sdl"; }
  void advance(double) override { mixer_.update(); }

  static void callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    mixer->render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels));
  }

 private:
  Mixer& mixer_;
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioOutput> openDeviceOutput(Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("audio: no sound system (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kDeviceFrames;
  want.callback = &SdlOutput::callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants behind us.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = std::string("audio: cannot open the sound device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlOutput>(mixer, device);
}

}  // namespace gr::audio
