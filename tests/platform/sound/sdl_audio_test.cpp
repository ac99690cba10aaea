// The driver through SDL's real audio code, with the file ("disk") output in place of a sound
// card: what the program plays ends up in a file that the test can measure.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/platform/sound/play_note.h"
#include "win/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

long MillisecondsSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

struct SoundRun {
  std::size_t first = 0, last = 0;  // sample indices, inclusive
};

// The stretches of sound in a capture: a square wave is never 0, silence always is.
std::vector<SoundRun> SoundingRuns(const std::vector<std::int16_t>& samples) {
  std::vector<SoundRun> runs;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (runs.empty() || runs.back().last + 1 != i) runs.push_back({i, i});
    runs.back().last = i;
  }
  return runs;
}

TEST(SdlAudioTest, NotesWrittenByTheDiskDriverHaveTheirPitchAndLength) {
  char path[] = "/tmp/bemaze-audio-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);

  const Clock::time_point start = Clock::now();
  ASSERT_EQ(PlayNote(1500, 20), 1);
  const long elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, 20 * win::SoundTickMilliseconds - 20) << "the call waits the note out";
  ASSERT_EQ(PlayNote(1000, 10), 1);
  // The device stays open on a file and writes through a buffer: give it time to pass the end.
  usleep(200 * 1000);

  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  unlink(path);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const std::vector<SoundRun> runs = SoundingRuns(samples);
  ASSERT_EQ(runs.size(), 2u) << "both notes, in one capture";
  const struct {
    int hertz;
    int ticks;
  } expected[] = {{1500, 20}, {1000, 10}};
  for (int n = 0; n < 2; ++n) {
    const double seconds = static_cast<double>(runs[n].last - runs[n].first + 1) / 48000.0;
    EXPECT_NEAR(seconds * 1000, expected[n].ticks * win::SoundTickMilliseconds, 2.0) << n;
    const double hertz = SignChanges(samples, runs[n].first, runs[n].last) / 2.0 / seconds;
    EXPECT_NEAR(hertz, expected[n].hertz, expected[n].hertz / 100.0) << n;
  }
}

// SDL reads its driver choice once per process: the missing device is tried in a fresh one.
[[noreturn]] void PlayWithoutDevice() {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const Clock::time_point start = Clock::now();
  const int played = PlayNote(1500, 20);
  std::_Exit(played == 0 && MillisecondsSince(start) < 200 ? 0 : 1);
}

TEST(SdlAudioDeathTest, WithoutAnOutputDeviceTheNoteFailsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayWithoutDevice(), ::testing::ExitedWithCode(0), "")
      << "PlayNote returned 1 or took 200 ms or more";
}

}  // namespace
