// One note through the tone driver: the note the driver heard, how it sounds, and silence
// without delay when there is no output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "backend/headless/headless_audio.h"
#include "ui/tone.h"
#include "testing/headless.h"
#include "win/sound.h"

using namespace win;

namespace {

class ToneTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    headless::Reset();
    backend::headless::SetAudioAvailable(true);
    backend::headless::ClearQueuedSamples();
    sound_test::ClearPlayedNotes();
  }
};

TEST_F(ToneTest, PlaysOneLegatoNoteAtTheFixedVolumeAndReleasesTheDevice) {
  EXPECT_EQ(PlayTone(1500, 20), 1);
  EXPECT_EQ(sound_test::PlayedNotes(), (std::vector<sound_test::PlayedNote>{{1500, 20}}));
  EXPECT_FALSE(backend::headless::AudioIsOpen());

  // Legato: the whole 20 ticks sound, none is left silent at the end.
  const std::vector<std::int16_t>& samples = backend::headless::QueuedSamples();
  const int rate = backend::headless::AudioRate();
  ASSERT_EQ(static_cast<int>(samples.size()), 20 * SoundTickMilliseconds * rate / 1000);
  const int endOfNote = *std::max_element(samples.end() - rate / 1000, samples.end(),
                                          [](int a, int b) { return std::abs(a) < std::abs(b); });
  EXPECT_NE(endOfNote, 0);
  const int loudest = *std::max_element(samples.begin(), samples.end());
  EXPECT_EQ(loudest, 32767 * 220 / 255);

  EXPECT_EQ(PlayTone(1000, 10), 1) << "the device is free again for the next note";
}

TEST_F(ToneTest, WithoutOutputNothingIsPlayedAndNothingWaits) {
  backend::headless::SetAudioAvailable(false);
  const DWORD start = headless::Now();
  EXPECT_EQ(PlayTone(1500, 20), 0);
  EXPECT_EQ(headless::Now(), start);
  EXPECT_TRUE(sound_test::PlayedNotes().empty());
}

}  // namespace
