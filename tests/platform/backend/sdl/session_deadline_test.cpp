// The ten seconds a session end has to save, on the real SDL backend: the display goes away
// while the program waits, and its end hangs in a save that never finishes. Whatever comes
// then (a signal, whose thread that wakes SDL's wait meets the lost display and stops there
// for good; nothing; a standard error that nobody reads), the deadline ends the process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "backend/backend.h"
#include "xvfb_desktop.h"

namespace sdltest {
namespace {

int lostPipe = -1;
bool fillStandardError = false;

// The session end the display's loss runs, stuck in a save whose disk never answers (or in
// its own line to a standard error that nobody reads).
void SaveThatHangs() {
  const char byte = 'l';
  [[maybe_unused]] const ssize_t written = write(lostPipe, &byte, 1);
  const std::string line(4096, 'x');
  while (fillStandardError) std::fprintf(stderr, "%s\n", line.c_str());
  for (;;) pause();
}

[[noreturn]] void RunProgram(int readyPipe, int errors) {
  dup2(errors, 2);
  std::string failure;
  if (!backend::Init(&failure)) _exit(3);
  backend::OnDesktopLost(SaveThatHangs);
  backend::SurfaceLayout layout;
  layout.x = layout.y = 50;
  layout.width = layout.height = 100;
  layout.title = "waiting";
  const backend::SurfaceId surface = backend::CreateSurface(layout);
  backend::ShowSurface(surface, true, true);
  backend::Event event;
  while (backend::WaitEvent(event, 20)) {}  // what the showing brought
  const char byte = 'r';
  [[maybe_unused]] const ssize_t written = write(readyPipe, &byte, 1);
  for (;;) backend::WaitEvent(event, -1);  // SDL's wait, with a window to wake it through
}

bool ByteWithin(int fd, int ms) {
  pollfd ready{fd, POLLIN, 0};
  char byte;
  return poll(&ready, 1, ms) == 1 && read(fd, &byte, 1) == 1;
}

std::string ReadAll(int fd) {
  fcntl(fd, F_SETFL, O_NONBLOCK);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  return text;
}

TEST(SessionDeadlineTest, ALostDisplayWithASaveThatHangsEndsAfterTenSeconds) {
  const struct {
    const char* what;
    bool signal, fillStandardError;
  } cases[] = {
      {"a signal after the loss", true, false},
      {"no signal", false, false},
      {"standard error full", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    XvfbDesktop desktop;
    if (!desktop.Running()) GTEST_SKIP() << desktop.Error();
    int ready[2], lost[2], errors[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(lost), 0);
    ASSERT_EQ(pipe(errors), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
      lostPipe = lost[1];
      fillStandardError = c.fillStandardError;
      RunProgram(ready[1], errors[1]);
    }
    close(errors[1]);
    ASSERT_TRUE(ByteWithin(ready[0], 20000)) << "the program did not get to its wait";
    desktop.Stop();
    const auto lostAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(ByteWithin(lost[0], 10000)) << "the program did not see the display go";
    if (c.signal) kill(program, SIGTERM);

    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(program, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - lostAt < std::chrono::seconds(20))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ended == 0) {
      kill(program, SIGKILL);
      waitpid(program, &status, 0);
    }
    const double tookSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lostAt).count();
    const std::string said = ReadAll(errors[0]);
    for (int fd : {ready[0], ready[1], lost[0], lost[1], errors[0]}) close(fd);
    EXPECT_EQ(ended, program) << "still running 20 s after the display went";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
    EXPECT_GE(tookSeconds, 9.5);
    if (!c.fillStandardError) {
      EXPECT_NE(said.find("bemaze: the save did not end within 10 seconds; ended without "
                          "finishing it\n"),
                std::string::npos)
          << said;
    }
  }
}

}  // namespace
}  // namespace sdltest
