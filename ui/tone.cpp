// One note on the tone driver, opened and closed around it so that nothing carries over from
// one note to the next and other programs may use the device in between.
#include "ui/tone.h"

#include "win/sound.h"

using namespace win;

namespace {

constexpr int Voice = 1;
constexpr int QueueBytes = 38;
constexpr int Tempo = 120;
constexpr int Volume = 220;

}  // namespace

std::int16_t PlayTone(std::uint16_t frequency, std::uint16_t duration) {
  if (OpenSound() <= 0) return 0;  // no output: silently, and without waiting
  SetVoiceQueueSize(Voice, QueueBytes);
  SetVoiceEnvelope(Voice, 0, 1);
  SetVoiceAccent(Voice, Tempo, Volume, S_LEGATO, 0);
  SetVoiceSound(Voice, static_cast<DWORD>(MAKELONG(0, frequency)), duration);
  StartSound();
  WaitSoundState(S_QUEUEEMPTY);
  StopSound();
  CloseSound();
  return 1;
}
