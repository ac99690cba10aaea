/*
 * Runs the server as a child process and learns its port from what it prints on standard error. A
 * start without that announcement kills the child and sets port_ to 0, which Running() reports as
 * stopped. Kill() alone keeps port_, so the next Start() asks for the same one.
 */
#include "support/rooms_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>

namespace roomstest {

RoomsServer::RoomsServer(const std::string& program) : program_(program) { Start(); }

RoomsServer::~RoomsServer() { Kill(); }

bool RoomsServer::Start() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const std::string root = std::filesystem::temp_directory_path().string();
  // On the first start port_ is 0, which leaves the choice of a free port to the system.
  const std::string listen = "127.0.0.1:" + std::to_string(port_);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(program_.c_str(), program_.c_str(), "--listen", listen.c_str(), "--root", root.c_str(), nullptr);
    _exit(127);
  }
  // With this copy closed, read() returns 0 once the child exits, ending the wait early.
  close(pipeFds[1]);
  pid_ = pid;
  said_.clear();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  const std::regex announced(R"(on http://127\.0\.0\.1:(\d+)/)");
  std::smatch found;
  while (std::chrono::steady_clock::now() < until && !std::regex_search(said_, found, announced)) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char chunk[256];
    const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
    if (n <= 0) break;
    said_.append(chunk, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  if (!std::regex_search(said_, found, announced)) {
    Kill();
    port_ = 0;
    return false;
  }
  port_ = static_cast<unsigned short>(std::stoi(found[1]));
  return true;
}

void RoomsServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace roomstest
