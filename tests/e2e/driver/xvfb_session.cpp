#include "e2e/driver/xvfb_session.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "e2e/driver/wait.h"

namespace e2e {
namespace {

constexpr int FirstCandidate = 90;
constexpr int CandidateRange = 400;
constexpr int Attempts = 24;
constexpr Milliseconds StartTimeout{10000};
constexpr Milliseconds StopTimeout{3000};

// Appended rather than ":" + number: g++ 12 at -O3 warns wrongly (-Wrestrict) on that.
std::string NameOfDisplay(int number) { return std::string(":").append(std::to_string(number)); }
std::string LockFile(int number) { return std::string("/tmp/.X").append(std::to_string(number)).append("-lock"); }
std::string SocketFile(int number) { return std::string("/tmp/.X11-unix/X").append(std::to_string(number)); }

bool DisplayLooksFree(int number) {
  std::error_code ignored;
  return !std::filesystem::exists(SocketFile(number), ignored) && !std::filesystem::exists(LockFile(number), ignored);
}

// The server that answers on :N must be ours: another test may have taken N between our look
// and our start, and then our Xvfb gives up while theirs accepts the connection.
bool LockHeldBy(int number, pid_t pid) {
  std::ifstream lock(LockFile(number));
  pid_t holder = 0;
  return static_cast<bool>(lock >> holder) && holder == pid;
}

}  // namespace

XvfbSession::XvfbSession(int number, std::unique_ptr<ChildProcess> server, std::unique_ptr<XConnection> x)
    : number_(number), displayName_(NameOfDisplay(number)), server_(std::move(server)), x_(std::move(x)) {}

XvfbStart XvfbSession::Start() {
  XvfbStart result;
  const std::optional<std::string> xvfb = FindExecutable("Xvfb");
  if (!xvfb) {
    result.notInstalled = true;
    result.error = "Xvfb is not installed (Debian package xvfb)";
    return result;
  }
  // Parallel test processes start at different numbers, so they seldom meet.
  int number = FirstCandidate + static_cast<int>(getpid() % CandidateRange);
  for (int attempt = 0; attempt < Attempts; ++attempt, ++number) {
    if (!DisplayLooksFree(number)) continue;
    SpawnRequest request;
    request.executable = *xvfb;
    request.arguments = {NameOfDisplay(number), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::unique_ptr<ChildProcess> server = ChildProcess::Spawn(request, &result.error);
    if (!server) return result;
    std::unique_ptr<XConnection> x;
    WaitUntil([&] {
      if (server->Poll()) return true;  // gave up: the number was taken after all
      x = XConnection::Open(NameOfDisplay(number));
      return x != nullptr;
    }, StartTimeout, Milliseconds(5));
    if (x && LockHeldBy(number, server->Pid())) {
      result.session.reset(new XvfbSession(number, std::move(server), std::move(x)));
      result.error.clear();
      return result;
    }
    x.reset();
    result.error = "Xvfb " + NameOfDisplay(number) +
                   (server->Poll() ? " ended: " + server->Poll()->Describe() : std::string(" did not answer"));
  }
  if (result.error.empty()) result.error = "no free display number found";
  return result;
}

void XvfbSession::KillServer() {
  x_.reset();
  server_->Kill();
  // A killed server leaves its lock and socket behind, which would keep the number taken.
  std::error_code ignored;
  std::filesystem::remove(LockFile(number_), ignored);
  std::filesystem::remove(SocketFile(number_), ignored);
}

XvfbSession::~XvfbSession() {
  x_.reset();
  server_->Signal(SIGTERM);
  server_->WaitForExit(StopTimeout);
  // server_ kills whatever is left when it goes.
}

}  // namespace e2e
