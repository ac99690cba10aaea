// The tone driver over the backend's one PCM stream. Notes wait in the voice queue until
// StartSound renders them; the output then plays them while WaitSoundState sleeps.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "backend/backend.h"
#include "sound/square_wave.h"
#include "win/faults.h"
#include "win/sound.h"

namespace win {
namespace {

constexpr int SampleRate = 48000;  // every note's period is a whole number of samples
constexpr int BytesPerQueuedNote = 6;
constexpr int DefaultQueueBytes = 192;
constexpr int DefaultVolume = 220;
constexpr int WaitStepMs = 5;
// A stuck output must not hang the program: the wait gives up this long after the note.
constexpr int WaitSlackMs = 1000;

struct QueuedNote {
  DWORD frequency = 0;
  int duration = 0;
};

struct Driver {
  bool open = false;
  int queueCapacity = DefaultQueueBytes / BytesPerQueuedNote;
  int volume = DefaultVolume;
  int mode = S_NORMAL;
  std::vector<QueuedNote> queue;
  int startedMs = 0;  // length of what StartSound handed over and the wait has not yet seen
};

Driver driver;
std::vector<sound_test::PlayedNote> playedNotes;

bool IsOpenVoice(int voice) { return driver.open && voice == 1; }

int SoundingSamples(int totalSamples) {
  switch (driver.mode) {
    case S_LEGATO: return totalSamples;
    case S_STACCATO: return totalSamples * 3 / 4;
    default: return totalSamples * 7 / 8;
  }
}

}  // namespace

int OpenSound() {
  if (driver.open) return S_SERDVNA;
  if (faults::ShouldFail(faults::Site::OpenSound)) return S_SERDVNA;
  if (!backend::OpenAudio(SampleRate)) return S_SERDVNA;
  driver = Driver{};
  driver.open = true;
  return 1;
}

void CloseSound() {
  if (!driver.open) return;
  backend::CloseAudio();
  driver = Driver{};
}

int SetVoiceQueueSize(int voice, int bytes) {
  if (!IsOpenVoice(voice)) return S_SERDVNA;
  if (bytes < BytesPerQueuedNote) return S_SERQFUL;
  driver.queueCapacity = bytes / BytesPerQueuedNote;
  return 0;
}

int SetVoiceEnvelope(int voice, int shape, int repeatCount) {
  if (!IsOpenVoice(voice)) return S_SERDVNA;
  // The driver has one envelope, the square wave with its ramps.
  if (shape != 0 || repeatCount < 0) return S_SERDSH;
  return 0;
}

int SetVoiceAccent(int voice, int tempo, int volume, int mode, int pitch) {
  if (!IsOpenVoice(voice)) return S_SERDVNA;
  if (tempo < 32 || tempo > 255) return S_SERDTP;
  if (volume < 0 || volume > 255) return S_SERDVL;
  if (mode != S_NORMAL && mode != S_LEGATO && mode != S_STACCATO) return S_SERDMD;
  if (pitch < 0 || pitch > 83) return S_SERDPT;
  driver.volume = volume;
  driver.mode = mode;
  return 0;
}

int SetVoiceSound(int voice, DWORD frequency, int duration) {
  if (!IsOpenVoice(voice)) return S_SERDVNA;
  if (HIWORD(frequency) >= SampleRate / 2) return S_SERDFQ;
  if (duration <= 0) return S_SERDDR;
  if (static_cast<int>(driver.queue.size()) >= driver.queueCapacity) return S_SERQFUL;
  driver.queue.push_back({frequency, duration});
  return 0;
}

int StartSound() {
  if (!driver.open) return S_SERDVNA;
  std::vector<std::int16_t> samples;
  for (const QueuedNote& note : driver.queue) {
    const int total = note.duration * SoundTickMilliseconds * (SampleRate / 1000);
    const int sounding = SoundingSamples(total);
    sound::AppendSquareWave(samples, SampleRate, note.frequency, sounding, total - sounding,
                            driver.volume);
    playedNotes.push_back({HIWORD(note.frequency), note.duration});
    driver.startedMs += note.duration * SoundTickMilliseconds;
  }
  driver.queue.clear();
  if (!samples.empty()) backend::QueueAudio(samples.data(), static_cast<int>(samples.size()));
  return 0;
}

int StopSound() {
  if (!driver.open) return S_SERDVNA;
  driver.queue.clear();
  driver.startedMs = 0;
  return 0;
}

int WaitSoundState(int state) {
  if (!driver.open) return S_SERDVNA;
  if (state != S_QUEUEEMPTY) return S_SERDST;
  const int limitMs = driver.startedMs + WaitSlackMs;
  for (int waitedMs = 0; backend::QueuedAudio() > 0 && waitedMs < limitMs;
       waitedMs += WaitStepMs) {
    backend::Sleep(WaitStepMs);
  }
  driver.startedMs = 0;
  return 0;
}

namespace sound_test {
std::vector<PlayedNote> PlayedNotes() { return playedNotes; }
void ClearPlayedNotes() { playedNotes.clear(); }
}  // namespace sound_test

}  // namespace win
