// Sound through SDL's audio queue: one mono 16-bit device, opened per use. The audio
// subsystem starts here on first use, so the rest of the backend need not know about it.
#include <SDL.h>

#include "backend/backend.h"

namespace backend {
namespace {

SDL_AudioDeviceID device = 0;
int deviceRate = 0;
int bufferSamples = 0;  // what the device takes from the queue at a time

}  // namespace

bool OpenAudio(int rate) {
  if (device != 0) return false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 11 ms: little latency, little tail to wait out
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return false;
  deviceRate = rate;
  bufferSamples = have.samples;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void QueueAudio(const std::int16_t* samples, int count) {
  if (device == 0 || samples == nullptr || count <= 0) return;
  SDL_QueueAudio(device, samples, static_cast<Uint32>(count) * sizeof(std::int16_t));
}

int QueuedAudio() {
  if (device == 0) return 0;
  return static_cast<int>(SDL_GetQueuedAudioSize(device) / sizeof(std::int16_t));
}

void CloseAudio() {
  if (device == 0) return;
  // The queue being empty means the device has taken the last buffer, not played it: let it
  // finish so the note's end is heard.
  if (SDL_GetQueuedAudioSize(device) == 0 && deviceRate > 0) {
    SDL_Delay(static_cast<Uint32>(bufferSamples * 1000 / deviceRate + 1));
  }
  SDL_CloseAudioDevice(device);
  device = 0;
}

}  // namespace backend
