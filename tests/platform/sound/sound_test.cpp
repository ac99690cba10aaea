/*
 * Runs the sound calls against the headless audio backend and checks their return codes, the notes
 * recorded and the samples left queued. A test either calls PlayNote, which leaves the device
 * closed after itself, or opens the device, sets up the voice, starts it and closes it by hand.
 * Fault settings, audio availability, queued samples and the note record are shared between tests,
 * so the fixture resets them before a test and closes the device after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "backend/backend.h"
#include "backend/headless/headless_audio.h"
#include "tests/platform/sound/play_note.h"
#include "win/faults.h"
#include "win/sound.h"

namespace {

using namespace win;
using sound_test::PlayedNote;

constexpr int kRate = 48000;
constexpr int kSamplesPerTick = SoundTickMilliseconds * kRate / 1000;
// Full scale times volume 220 of 255, rounded down: 7208740 / 255 gives 28269. Peaks are compared
// for equality, so the rendering has to round the same way.
constexpr int kPeak = 32767 * 220 / 255;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    faults::Reset();
    backend::headless::SetAudioAvailable(true);
    backend::headless::ClearQueuedSamples();
    sound_test::ClearPlayedNotes();
  }
  void TearDown() override {
    CloseSound();
    faults::Reset();
  }
};

TEST_F(SoundTest, TheMatchFigureIsRecordedAndRenderedAsSquareWaves) {
  ASSERT_EQ(PlayNote(1000, 10), 1);
  ASSERT_EQ(PlayNote(2000, 10), 1);
  ASSERT_EQ(PlayNote(1500, 10), 1);
  EXPECT_EQ(sound_test::PlayedNotes(),
            (std::vector<PlayedNote>{{1000, 10}, {2000, 10}, {1500, 10}}));
  EXPECT_EQ(backend::headless::AudioRate(), kRate);
  EXPECT_FALSE(backend::headless::AudioIsOpen()) << "closed after every note";

  const std::vector<std::int16_t>& samples = backend::headless::QueuedSamples();
  const int noteSamples = 10 * kSamplesPerTick;
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(3 * noteSamples));
  const int hertz[] = {1000, 2000, 1500};
  for (int n = 0; n < 3; ++n) {
    const std::size_t first = static_cast<std::size_t>(n * noteSamples);
    const std::size_t last = first + noteSamples - 1;
    // A square wave changes sign twice a cycle, and the last half wave has no change after it,
    // hence the minus one. At 1000 Hz a half wave is 24 samples, so 480 samples would give 2 *
    // 1000 * 480 / 48000 - 1 = 19 changes.
    EXPECT_EQ(SignChanges(samples, first, last), 2 * hertz[n] * noteSamples / kRate - 1) << n;
    const auto [low, high] = std::minmax_element(samples.begin() + first, samples.begin() + last);
    EXPECT_EQ(*high, kPeak) << "volume 220 of 255";
    EXPECT_EQ(*low, -kPeak);
  }
}

TEST_F(SoundTest, ANoteRampsUpAndDownSoItDoesNotClick) {
  ASSERT_EQ(PlayNote(1500, 20), 1);
  const std::vector<std::int16_t>& s = backend::headless::QueuedSamples();
  ASSERT_EQ(s.size(), static_cast<std::size_t>(20 * kSamplesPerTick)) << "twice a match note";
  // This is 120 samples. Halfway up, at sample 60, the level must lie between 40 and 60 percent of
  // the peak, and ten samples past the ramp it must have reached the peak. The sign is dropped
  // because a half wave at 1500 Hz is just 16 samples.
  const int ramp = kRate * 25 / 10000;  // 2.5 ms
  EXPECT_LT(std::abs(s.front()), kPeak / 50);
  EXPECT_LT(std::abs(s.back()), kPeak / 50);
  EXPECT_LT(std::abs(s[ramp / 2]), kPeak * 6 / 10);
  EXPECT_GT(std::abs(s[ramp / 2]), kPeak * 4 / 10);
  EXPECT_EQ(std::abs(s[ramp + 10]), kPeak);
}

TEST_F(SoundTest, NoOutputReturnsZeroAtOnceAndQueuesNothing) {
  faults::FailNth(faults::Site::OpenSound, 1);
  EXPECT_EQ(PlayNote(1500, 20), 0);
  backend::headless::SetAudioAvailable(false);
  EXPECT_EQ(PlayNote(1500, 20), 0);
  EXPECT_LE(OpenSound(), 0);
  EXPECT_TRUE(sound_test::PlayedNotes().empty());
  EXPECT_TRUE(backend::headless::QueuedSamples().empty());
}

TEST_F(SoundTest, AStuckOutputDoesNotHangTheProgram) {
  backend::headless::HoldQueuedAudio(true);
  const DWORD start = backend::TickCount();
  EXPECT_EQ(PlayNote(1500, 20), 1);
  const DWORD waited = backend::TickCount() - start;
  backend::headless::HoldQueuedAudio(false);
  // On the virtual clock: the note's 20 ticks, then a second more, then it gives up.
  const DWORD noteMs = 20 * SoundTickMilliseconds;
  EXPECT_GE(waited, noteMs + 1000);
  EXPECT_LT(waited, noteMs + 1000 + SoundTickMilliseconds);
  EXPECT_FALSE(backend::headless::AudioIsOpen());
}

TEST_F(SoundTest, TheDeviceIsHeldUntilClosed) {
  ASSERT_EQ(OpenSound(), 1);
  EXPECT_EQ(OpenSound(), S_SERDVNA) << "open already";
  CloseSound();
  EXPECT_EQ(OpenSound(), 1);
}

TEST_F(SoundTest, CallsAreCheckedAgainstTheDriversLimits) {
  EXPECT_EQ(SetVoiceSound(1, MAKELONG(0, 440), 10), S_SERDVNA) << "not open";
  EXPECT_EQ(StartSound(), S_SERDVNA);
  EXPECT_EQ(WaitSoundState(S_QUEUEEMPTY), S_SERDVNA);
  ASSERT_EQ(OpenSound(), 1);
  EXPECT_EQ(SetVoiceSound(2, MAKELONG(0, 440), 10), S_SERDVNA) << "one voice only";
  // One argument at a time is out of range while the others are usable, so the error code names
  // the check that refused the call: volume 256, for example, is one above the top.
  EXPECT_EQ(SetVoiceAccent(1, 120, 256, S_LEGATO, 0), S_SERDVL);
  EXPECT_EQ(SetVoiceAccent(1, 20, 220, S_LEGATO, 0), S_SERDTP);
  EXPECT_EQ(SetVoiceAccent(1, 120, 220, 7, 0), S_SERDMD);
  EXPECT_EQ(SetVoiceEnvelope(1, 3, 1), S_SERDSH);
  EXPECT_EQ(SetVoiceSound(1, MAKELONG(0, 30000), 10), S_SERDFQ);
  EXPECT_EQ(SetVoiceSound(1, MAKELONG(0, 440), 0), S_SERDDR);
  EXPECT_EQ(WaitSoundState(5), S_SERDST);

  ASSERT_EQ(SetVoiceQueueSize(1, 38), 0);  // room for six notes
  for (int i = 0; i < 6; ++i) EXPECT_EQ(SetVoiceSound(1, MAKELONG(0, 440), 1), 0) << i;
  EXPECT_EQ(SetVoiceSound(1, MAKELONG(0, 440), 1), S_SERQFUL);
  EXPECT_EQ(StopSound(), 0);
  EXPECT_EQ(SetVoiceSound(1, MAKELONG(0, 440), 1), 0) << "StopSound empties the queue";
  StopSound();
  StartSound();
  EXPECT_TRUE(sound_test::PlayedNotes().empty()) << "stopped notes are never played";
}

TEST_F(SoundTest, NormalAndStaccatoNotesEndInSilence) {
  struct Case {
    int mode;
    int soundingEighths;
  };
  // An eighth of an 8-tick note is one tick, so the normal style sounds for 7 ticks and is silent
  // for 1, and staccato sounds for 6 and is silent for 2. The total stays at 8 ticks.
  for (const Case c : {Case{S_LEGATO, 8}, Case{S_NORMAL, 7}, Case{S_STACCATO, 6}}) {
    backend::headless::ClearQueuedSamples();
    ASSERT_EQ(OpenSound(), 1);
    SetVoiceAccent(1, 120, 220, c.mode, 0);
    SetVoiceSound(1, MAKELONG(0, 1000), 8);
    StartSound();
    CloseSound();
    const std::vector<std::int16_t>& s = backend::headless::QueuedSamples();
    ASSERT_EQ(s.size(), static_cast<std::size_t>(8 * kSamplesPerTick));
    const auto lastSound = std::find_if(s.rbegin(), s.rend(), [](std::int16_t v) { return v != 0; });
    // The distance from the last non-zero sample to rend counts the samples up to and including
    // it.
    EXPECT_EQ(s.rend() - lastSound, c.soundingEighths * kSamplesPerTick) << c.mode;
  }
}

}  // namespace
