// One note, called the way the program's tone player calls the driver.
#pragma once

#include "win/sound.h"

inline int PlayNote(int hertz, int ticks) {
  using namespace win;
  if (OpenSound() <= 0) return 0;
  SetVoiceQueueSize(1, 38);
  SetVoiceEnvelope(1, 0, 1);
  SetVoiceAccent(1, 120, 220, S_LEGATO, 0);
  SetVoiceSound(1, static_cast<DWORD>(MAKELONG(0, static_cast<WORD>(hertz))), ticks);
  StartSound();
  WaitSoundState(S_QUEUEEMPTY);
  StopSound();
  CloseSound();
  return 1;
}

// Sign changes of a square wave: two per period.
template <class Samples>
int SignChanges(const Samples& samples, std::size_t first, std::size_t last) {
  int changes = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
  }
  return changes;
}
