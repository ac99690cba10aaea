// A settings file just under the largest the platform reads (bare line feeds, as an editor may
// leave it): start-up and the save at close each read and parse it once, in time and memory
// linear in its size. Each run is a
// child process of its own, so that its peak memory is its own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "base/shell_state.h"
#include "engine/game_state.h"
#include "kernel/profile_cache.h"
#include "support/program_fixture.h"

namespace {

using namespace win;

// A line's length under the limit, so that the section at its end is still read.
constexpr std::size_t FileBytes = kernel::MaxProfileFileBytes - 64 * 1024;

struct RunFigures {
  double startMs = 0, closeMs = 0;
  long peakKiB = 0;
  int sound = 0;
};

class BigSettingsBench : public programtest::ProgramTest {
 protected:
  // Starts and closes the program (with the sound switched over) in a child; its figures.
  RunFigures StartAndSaveInAChild() {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
      RunFigures figures;
      const auto begin = std::chrono::steady_clock::now();
      Start();
      const auto started = std::chrono::steady_clock::now();
      figures.sound = gameState.settings.sound;
      // A setting changed, so that the save reads the file, changes its line and writes it
      // all (only the changed keys are written, and none would be without it).
      gameState.settings.sound = gameState.settings.sound == SoundOn ? SoundOff : SoundOn;
      shellState.settingsChanged = true;
      Close();
      const auto closed = std::chrono::steady_clock::now();
      figures.startMs = std::chrono::duration<double, std::milli>(started - begin).count();
      figures.closeMs = std::chrono::duration<double, std::milli>(closed - started).count();
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      figures.peakKiB = usage.ru_maxrss;
      (void)!write(channel[1], &figures, sizeof figures);
      _exit(0);
    }
    close(channel[1]);
    RunFigures figures;
    EXPECT_EQ(read(channel[0], &figures, sizeof figures), static_cast<ssize_t>(sizeof figures));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return figures;
  }
};

TEST_F(BigSettingsBench, StartAndSaveWithAFileJustUnderTheLimit) {
  const std::string settings = "[Bemazement]\nBoardSize=6\nSound=151\nPlayer1=Ann\n";
  WriteConfigFile("Bemaze.ini", settings);
  const RunFigures small = StartAndSaveInAChild();

  {
    std::string big = "[Notes]\n";
    big.reserve(FileBytes + 4096);
    for (int line = 0; big.size() < FileBytes; ++line)
      big += "Note" + std::to_string(line) + "=a line somebody kept here\n";
    big += settings;
    ASSERT_LE(big.size(), kernel::MaxProfileFileBytes) << "a file the platform reads";
    WriteConfigFile("Bemaze.ini", big);
  }  // freed before the child starts, so that it is not counted there
  const RunFigures large = StartAndSaveInAChild();

  const double grownMiB = (large.peakKiB - small.peakKiB) / 1024.0;
  const double fileMiB = static_cast<double>(FileBytes) / (1024 * 1024);
  std::printf("settings file of %.2f MiB: start %.1f ms (small file %.1f), save at close %.1f ms "
              "(small %.1f), peak memory %.1f MiB above a small file's (%.1f times the file)\n",
              fileMiB, large.startMs, small.startMs, large.closeMs, small.closeMs, grownMiB,
              grownMiB / fileMiB);
  EXPECT_EQ(large.sound, SoundOff) << "the section after the megabytes was read";
  EXPECT_LE(grownMiB, 4 * fileMiB) << "memory is not linear in the file's size";
  // Generous bounds for a loaded machine; reading each key anew took seconds.
  EXPECT_LT(large.startMs, 2000);
  EXPECT_LT(large.closeMs, 4000);
  EXPECT_GT(ReadConfigFile("Bemaze.ini").size(), FileBytes) << "the notes were kept";
}

}  // namespace
