// Sound through SDL's audio queue: one mono 16-bit device, opened per use (a file output
// excepted, below). The audio subsystem starts here on first use, so the rest of the backend
// need not know about it.
#include <SDL.h>

#include "backend/backend.h"

namespace backend {
namespace {

SDL_AudioDeviceID device = 0;
bool deviceInUse = false;
int deviceRate = 0;
int bufferSamples = 0;  // what the device takes from the queue at a time

// SDL's file output ("disk") is no device that others wait for, and opening it again would
// truncate the capture: it stays open for the run, playing silence between notes, so the file
// holds every note at its time.
bool IsFileOutput() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver != nullptr && SDL_strcmp(driver, "disk") == 0;
}

}  // namespace

bool OpenAudio(int rate) {
  if (deviceInUse) return false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) device = 0;  // SDL_Quit took a kept device with it
  if (device != 0 && deviceRate == rate) {
    deviceInUse = true;
    return true;
  }
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (device != 0) SDL_CloseAudioDevice(device);
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // about 11 ms: little latency, little tail to wait out
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return false;
  deviceInUse = true;
  deviceRate = rate;
  bufferSamples = have.samples;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void QueueAudio(const std::int16_t* samples, int count) {
  if (!deviceInUse || samples == nullptr || count <= 0) return;
  SDL_QueueAudio(device, samples, static_cast<Uint32>(count) * sizeof(std::int16_t));
}

int QueuedAudio() {
  if (!deviceInUse) return 0;
  return static_cast<int>(SDL_GetQueuedAudioSize(device) / sizeof(std::int16_t));
}

void CloseAudio() {
  if (!deviceInUse) return;
  deviceInUse = false;
  if (IsFileOutput()) {
    SDL_ClearQueuedAudio(device);
    return;
  }
  // The queue being empty means the device has taken the last buffer, not played it: let it
  // finish so the note's end is heard.
  if (SDL_GetQueuedAudioSize(device) == 0 && deviceRate > 0) {
    SDL_Delay(static_cast<Uint32>(bufferSamples * 1000 / deviceRate + 1));
  }
  SDL_CloseAudioDevice(device);
  device = 0;
}

}  // namespace backend
