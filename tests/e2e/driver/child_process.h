// Starting, watching and ending the processes a test runs (the X server, the program), without a
// shell. Each child leads a process group of its own, which dies with it and with the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct ExitStatus {
  bool exited = false;  // else killed by `signal`
  int code = 0;
  int signal = 0;
  std::string Describe() const;  // "exit code 3", "killed by signal 9 (Killed)"
};

struct SpawnRequest {
  std::string executable;  // a path, or a name looked up in PATH
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // "NAME=value", the whole environment of the child
  std::filesystem::path stdoutFile;      // empty: /dev/null
  std::filesystem::path stderrFile;      // empty: /dev/null
};

std::optional<std::string> FindExecutable(const std::string& name);

class ChildProcess {
 public:
  static std::unique_ptr<ChildProcess> Spawn(const SpawnRequest& request, std::string* error);
  ~ChildProcess();  // kills the group if the child still runs, and reaps it
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  std::optional<ExitStatus> Poll();  // the status once the child has ended, without waiting
  std::optional<ExitStatus> WaitForExit(std::chrono::milliseconds timeout);
  void Signal(int signal);  // to the whole group, while it runs
  ExitStatus Kill();        // SIGKILL to the group, then reaps

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}

  pid_t pid_;
  std::optional<ExitStatus> status_;
};

}  // namespace e2e
