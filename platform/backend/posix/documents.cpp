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

#include "backend/system.h"

extern char** environ;

namespace backend::os {
namespace {

struct RunningViewer {
  ViewerId id;
  pid_t pid;
};

std::vector<RunningViewer> running;
ViewerId lastViewer = 0;

}  // namespace

ViewerId OpenDocument(const std::string& pathOrUrl) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return 0;
  // Input from /dev/null, our standard output and error, and nothing else of ours: a
  // descriptor we or whoever started us left open is none of the viewer's business, and one it
  // kept would hold the file or pipe open for as long as the browser runs.
  if (posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return 0;
  }
  char program[] = "xdg-open";
  char* const argv[] = {program, const_cast<char*>(pathOrUrl.c_str()), nullptr};
  pid_t pid = 0;
  // glibc reports a failed exec here (and reaps that child), so a missing xdg-open is 0 at once.
  const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return 0;
  running.push_back({++lastViewer, pid});
  return lastViewer;
}

bool ViewersRunning() { return !running.empty(); }

bool TakeEndedViewer(EndedViewer& out) {
  for (auto it = running.begin(); it != running.end(); ++it) {
    int status = 0;
    const pid_t got = waitpid(it->pid, &status, WNOHANG);
    if (got == 0 || (got < 0 && errno == EINTR)) continue;
    out = EndedViewer{};
    out.viewer = it->id;
    // A viewer the session killed did not fail to find a browser; ECHILD (someone else reaped
    // it) tells nothing either way.
    out.failed = got > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0;
    running.erase(it);
    return true;
  }
  return false;
}

}  // namespace backend::os
