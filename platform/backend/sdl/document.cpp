// Opens a document with xdg-open, without a shell: the path is one argument, whatever it holds.
// The viewer is our own child, so that its exit status tells whether it found anything to open
// the document with; it is reaped without waiting, and one that stays running (as long as the
// browser it started) never holds up the program.
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "backend/sdl/viewers.h"

extern char** environ;

namespace backend::sdl {
namespace {

struct RunningViewer {
  ViewerId id;
  pid_t pid;
};

std::vector<RunningViewer> running;
ViewerId lastViewer = 0;

}  // namespace

bool ViewersRunning() { return !running.empty(); }

bool TakeEndedViewer(Event& out) {
  for (auto it = running.begin(); it != running.end(); ++it) {
    int status = 0;
    const pid_t got = waitpid(it->pid, &status, WNOHANG);
    if (got == 0 || (got < 0 && errno == EINTR)) continue;
    out = Event{};
    out.type = EventType::ViewerExited;
    out.viewer = it->id;
    // A viewer the session killed did not fail to find a browser; ECHILD (someone else reaped
    // it) tells nothing either way.
    out.failed = got > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0;
    running.erase(it);
    return true;
  }
  return false;
}

}  // namespace backend::sdl

namespace backend {

ViewerId OpenDocument(const std::string& pathOrUrl) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return 0;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(pathOrUrl.c_str()), nullptr};
  pid_t pid = 0;
  // glibc reports a failed exec here (and reaps that child), so a missing xdg-open is 0 at once.
  const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return 0;
  sdl::running.push_back({++sdl::lastViewer, pid});
  return sdl::lastViewer;
}

}  // namespace backend
