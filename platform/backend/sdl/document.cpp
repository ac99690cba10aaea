// Opens a document with xdg-open, without a shell: the path is one argument, whatever it holds.
// The viewer is started in a grandchild so that no child is left to reap and a viewer that
// stays running never holds up the program.
#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend/backend.h"

namespace backend {
namespace {

// In the grandchild: only async-signal-safe calls from here on.
[[noreturn]] void RunViewer(const char* target, int reportFd) {
  const int nullFd = open("/dev/null", O_RDONLY);
  if (nullFd >= 0) dup2(nullFd, STDIN_FILENO);
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(target), nullptr};
  execvp(program, argv);
  const int error = errno;
  (void)!write(reportFd, &error, sizeof error);
  _exit(127);
}

}  // namespace

bool OpenDocument(const std::string& pathOrUrl) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t grandchild = fork();
    if (grandchild == 0) RunViewer(pathOrUrl.c_str(), report[1]);
    const int error = grandchild < 0 ? errno : 0;
    if (grandchild < 0) (void)!write(report[1], &error, sizeof error);
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when exec succeeded; an errno arrives when it did not.
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  return got == 0;
}

}  // namespace backend
