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

TEST(SdlAudioTest, ANoteWrittenByTheDiskDriverHasItsPitchAndLength) {
  char path[] = "/tmp/bemaze-audio-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path, 1);

  const Clock::time_point start = Clock::now();
  ASSERT_EQ(PlayNote(1500, 20), 1);
  const long elapsed = MillisecondsSince(start);
  const int expectedMs = 20 * win::SoundTickMilliseconds;
  EXPECT_GE(elapsed, expectedMs - 20) << "the call waits the note out";

  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  unlink(path);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  const auto sounding = [](std::int16_t v) { return v != 0; };
  const auto first = std::find_if(samples.begin(), samples.end(), sounding);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), sounding);
  ASSERT_NE(first, samples.end()) << "nothing was written";
  const std::size_t begin = static_cast<std::size_t>(first - samples.begin());
  const std::size_t end = samples.size() - 1 - static_cast<std::size_t>(last - samples.rbegin());
  const double seconds = static_cast<double>(end - begin + 1) / 48000.0;
  EXPECT_NEAR(seconds * 1000, expectedMs, 2.0) << "the whole note, and nothing but it";
  const double hertz = SignChanges(samples, begin, end) / 2.0 / seconds;
  EXPECT_NEAR(hertz, 1500, 15);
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
