// The ten seconds a session end has to save, on the real SDL backend: the display goes away
// while the program waits, its end hangs in a save that never finishes, and then a signal
// comes. The thread that wakes SDL's wait meets the lost display and stops there for good;
// the deadline must end the process all the same.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "backend/backend.h"
#include "xvfb_desktop.h"

namespace sdltest {
namespace {

int lostPipe = -1;

// The session end the display's loss runs, stuck in a save whose disk never answers.
void SaveThatHangs() {
  const char byte = 'l';
  [[maybe_unused]] const ssize_t written = write(lostPipe, &byte, 1);
  for (;;) pause();
}

[[noreturn]] void RunProgram(int readyPipe, const std::string& errorsPath) {
  const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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

TEST(SessionDeadlineTest, ALostDisplayDoesNotTakeTheDeadlineWithIt) {
  XvfbDesktop desktop;
  if (!desktop.Running()) GTEST_SKIP() << desktop.Error();
  char errorsPath[] = "/tmp/bemaze-deadline-XXXXXX";
  const int errorsFile = mkstemp(errorsPath);
  ASSERT_GE(errorsFile, 0);
  close(errorsFile);
  int ready[2], lost[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(lost), 0);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    lostPipe = lost[1];
    RunProgram(ready[1], errorsPath);
  }
  ASSERT_TRUE(ByteWithin(ready[0], 20000)) << "the program did not get to its wait";
  desktop.Stop();
  ASSERT_TRUE(ByteWithin(lost[0], 10000)) << "the program did not see the display go";
  kill(program, SIGTERM);

  const auto signalled = std::chrono::steady_clock::now();
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(program, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() - signalled < std::chrono::seconds(20))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (ended == 0) {
    kill(program, SIGKILL);
    waitpid(program, &status, 0);
  }
  const double tookSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
  std::ifstream in(errorsPath);
  const std::string said((std::istreambuf_iterator<char>(in)), {});
  unlink(errorsPath);
  ASSERT_EQ(ended, program) << "still running 20 s after the signal";
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_GE(tookSeconds, 9.5);
  EXPECT_NE(said.find("bemaze: the save did not end within 10 seconds; ended without finishing it\n"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace sdltest
