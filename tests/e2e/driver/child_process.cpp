/*
 * Starts a program with fork and execve in a process group of its own, follows it with waitpid,
 * and ends the group with SIGKILL. Spawn prepares paths, argument arrays and descriptors before it
 * forks, and learns through a close-on-exec pipe whether execve failed. Afterwards WaitForExit,
 * Signal and Kill all ask Poll first. The outcome is kept in status_, because a process can be
 * reaped only once.
 */
#include "e2e/driver/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace e2e {
namespace {

int OpenOutput(const std::filesystem::path& path) {
  if (path.empty()) return open("/dev/null", O_WRONLY | O_CLOEXEC);
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// The pointers lead into the caller's strings, which must stay alive and unchanged until execve
// has used them. The closing null entry is how execve finds the end.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Between fork and exec only async-signal-safe calls: everything is prepared beforehand.
[[noreturn]] void BecomeChild(const char* path, char* const* argv, char* const* envp, int in, int out,
                              int err, int reportFd, pid_t parent) {
  // Makes the child's pid the id of a new group, which is what lets the parent address the group
  // as -pid_.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // a crashed or aborted test leaves nothing behind
  // The death signal covers only a parent that dies after prctl. If it died earlier, getppid
  // already names another process and the child leaves by itself.
  if (getppid() != parent) _exit(127);
  // The signal mask survives execve, so signals blocked in the test would otherwise stay blocked
  // in the program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Descriptors copied by dup2 do not inherit close-on-exec, so the standard streams survive
  // execve while the originals close.
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  execve(path, argv, envp);
  const int code = errno;
  [[maybe_unused]] const ssize_t written = write(reportFd, &code, sizeof code);
  _exit(127);
}

ExitStatus FromWaitStatus(int status) {
  if (WIFEXITED(status)) return {true, WEXITSTATUS(status), 0};
  return {false, 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

}  // namespace

std::string ExitStatus::Describe() const {
  if (exited) return "exit code " + std::to_string(code);
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::optional<std::string> FindExecutable(const std::string& name) {
  // A name with a slash is taken as a path, and PATH is not searched.
  if (name.find('/') != std::string::npos) {
    if (access(name.c_str(), X_OK) == 0) return name;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    // Empty PATH entries, such as the middle one in "/bin::/usr/bin", are passed over.
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::unique_ptr<ChildProcess> ChildProcess::Spawn(const SpawnRequest& request, std::string* error) {
  const std::optional<std::string> path = FindExecutable(request.executable);
  if (!path) {
    *error = request.executable + ": not found or not executable";
    return nullptr;
  }
  std::vector<std::string> argvStrings = {*path};
  argvStrings.insert(argvStrings.end(), request.arguments.begin(), request.arguments.end());
  std::vector<std::string> envStrings = request.environment;
  const std::vector<char*> argv = NullTerminated(argvStrings);
  const std::vector<char*> envp = NullTerminated(envStrings);

  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = OpenOutput(request.stdoutFile);
  const int err = OpenOutput(request.stderrFile);
  int report[2] = {-1, -1};
  const bool ready = in >= 0 && out >= 0 && err >= 0 && pipe2(report, O_CLOEXEC) == 0;
  const pid_t parent = getpid();
  // Failed preparation and a failed fork both end up as -1 and share the error path below.
  const pid_t pid = ready ? fork() : -1;
  if (pid == 0) BecomeChild(path->c_str(), argv.data(), envp.data(), in, out, err, report[1], parent);
  // Saved at once, because the close calls below may change errno.
  const int startErrno = errno;
  // The parent has to drop its own copy of the write end, or the read below would never see end of
  // file.
  for (int fd : {in, out, err, report[1]}) {
    if (fd >= 0) close(fd);
  }
  if (pid < 0) {
    if (report[0] >= 0) close(report[0]);
    *error = std::string("cannot start ") + *path + ": " + std::strerror(startErrno);
    return nullptr;
  }
  setpgid(pid, pid);  // also here, so the group exists before anyone signals it
  int execErrno = 0;
  const ssize_t got = read(report[0], &execErrno, sizeof execErrno);  // end of file: exec worked
  close(report[0]);
  std::unique_ptr<ChildProcess> child(new ChildProcess(pid));
  if (got == sizeof execErrno) {
    // The child exits right after reporting, so this wait is short and serves to reap it; the
    // second is only an upper limit.
    child->WaitForExit(std::chrono::milliseconds(1000));
    *error = "cannot execute " + *path + ": " + std::strerror(execErrno);
    return nullptr;
  }
  return child;
}

ChildProcess::~ChildProcess() { Kill(); }

std::optional<ExitStatus> ChildProcess::Poll() {
  if (status_) return status_;
  int status = 0;
  const pid_t got = waitpid(pid_, &status, WNOHANG);
  // While the child runs waitpid returns 0, and status_ stays empty.
  if (got == pid_) status_ = FromWaitStatus(status);
  else if (got < 0 && errno == ECHILD) status_ = ExitStatus{false, 0, 0};  // reaped elsewhere
  return status_;
}

std::optional<ExitStatus> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Poll runs before the deadline is looked at, so a timeout of zero still notices a child that
  // has ended.
  while (!Poll()) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return status_;
}

void ChildProcess::Signal(int signal) {
  if (!Poll()) kill(-pid_, signal);
}

ExitStatus ChildProcess::Kill() {
  // Once Poll has reaped the child, waitpid has nothing more to report, so the stored status is
  // returned instead.
  if (!Poll()) {
    kill(-pid_, SIGKILL);
    int status = 0;
    // A signal handled in the test can interrupt the wait, which is then simply repeated.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = FromWaitStatus(status);
  }
  // Helpers the program started (a browser for help) share its group and go with it; the
  // group id stays reserved while any member lives, so this reaches no stranger.
  kill(-pid_, SIGKILL);
  return *status_;
}

}  // namespace e2e
