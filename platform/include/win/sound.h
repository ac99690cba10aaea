// SOUND: the tone driver with its voice queue. One voice, one note at a time: a square wave
// (the driver's fixed timbre, envelope 0) at the accent's volume, queued by SetVoiceSound and
// played by StartSound; WaitSoundState(S_QUEUEEMPTY) returns once the note has been heard.
#pragma once

#include <vector>

#include "win/types.h"

namespace win {

// One tick of the driver's clock. 12 ms makes the three-note figure of a match (10 ticks a
// note) a brisk 0.36 s and the turn-change note (20 ticks) a quarter of a second, long enough
// to notice without holding up play.
inline constexpr int SoundTickMilliseconds = 12;

// WaitSoundState
inline constexpr int S_QUEUEEMPTY = 0;
// SetVoiceAccent modes: normal sounds 7/8 of a note, legato all of it, staccato 3/4.
inline constexpr int S_NORMAL = 0;
inline constexpr int S_LEGATO = 1;
inline constexpr int S_STACCATO = 2;
// Results below 0 are errors.
inline constexpr int S_SERDVNA = -1;   // device not available (not open, busy, no such voice)
inline constexpr int S_SERQFUL = -4;   // voice queue full
inline constexpr int S_SERDTP = -8;    // tempo out of range
inline constexpr int S_SERDVL = -9;    // volume out of range
inline constexpr int S_SERDMD = -10;   // unknown mode
inline constexpr int S_SERDSH = -11;   // unknown envelope shape
inline constexpr int S_SERDPT = -12;   // pitch out of range
inline constexpr int S_SERDFQ = -13;   // frequency out of range
inline constexpr int S_SERDDR = -14;   // duration out of range
inline constexpr int S_SERDST = -16;   // unknown state

// The number of voices (1), or S_SERDVNA at once when there is no output or it is busy.
int OpenSound();
void CloseSound();
// Room for bytes / 6 notes (the driver keeps 6 bytes a note); 192 bytes until set.
int SetVoiceQueueSize(int voice, int bytes);
int SetVoiceEnvelope(int voice, int shape, int repeatCount);
// tempo 32..255 (for note values; a sound's length is in ticks), volume 0..255, pitch 0..83.
int SetVoiceAccent(int voice, int tempo, int volume, int mode, int pitch);
// frequency: hertz in the high word, 1/65536 Hz in the low word; 0 Hz is a rest. duration in
// ticks of SoundTickMilliseconds.
int SetVoiceSound(int voice, DWORD frequency, int duration);
int StartSound();
int StopSound();
int WaitSoundState(int state);

// --- Test only: the notes handed to the output, in order, since the last clear. --------------
namespace sound_test {
struct PlayedNote {
  int frequency = 0;  // whole hertz
  int duration = 0;   // ticks
  friend bool operator==(const PlayedNote&, const PlayedNote&) = default;
};
std::vector<PlayedNote> PlayedNotes();
void ClearPlayedNotes();
}  // namespace sound_test

}  // namespace win
