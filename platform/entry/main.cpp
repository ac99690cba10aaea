// The executable's entry: answer the options, or open the desktop, turn the input trace on if
// asked, run the program's WinMain and close the desktop.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "backend/backend.h"
#include "backend/system.h"
#include "entry/command_line.h"
#include "user/windows/session_end.h"
#include "win/user.h"

namespace {

// Whoever runs the program asks for the input trace with BEMAZE_INPUT_TRACE=1.
bool InputTraceAsked() {
  const std::optional<std::string> asked = backend::os::EnvironmentVariable("BEMAZE_INPUT_TRACE");
  return asked && !asked->empty() && asked->front() == '1';
}

// Writes the answer; a help text that cannot be written (a full disk, a closed pipe) is a
// failure, not a success.
int Print(const entry::CommandLineAnswer& answer) {
  std::fputs(answer.standardError.c_str(), stderr);
  if (std::fputs(answer.standardOutput.c_str(), stdout) == EOF || std::fflush(stdout) == EOF) {
    std::fprintf(stderr, "bemaze: cannot write the answer\n");
    return 1;
  }
  return answer.exitCode;
}

int RunGame() {
  std::string failure;
  if (!backend::Init(&failure)) {
    std::fprintf(stderr, "bemaze: cannot open the display (%s)\n", failure.c_str());
    return 1;
  }
  backend::SetInputTrace(InputTraceAsked());
  win::core::ListenForSessionEnd();
  // A page's address may ask for something (a room's link): the program's command line.
  std::string commandLine = backend::PageQuery();
  int result = WinMain(win::HINSTANCE(std::uint16_t{1}), win::HINSTANCE(), commandLine.data(),
                       win::SW_SHOWNORMAL);
  backend::Shutdown();
  return result;
}

}  // namespace

// Nothing is meant to throw; should something still do (memory running out), the player gets
// a line and a failure status instead of an abort and a core file.
int main(int argc, char** argv) {
  try {
    const entry::CommandLineAnswer answer = entry::AnswerCommandLine(argc, argv);
    if (!answer.startGame) return Print(answer);
    return RunGame();
  } catch (const std::exception& error) {
    backend::os::WriteDiagnostic(std::string("stopped by an unexpected error (") + error.what() +
                                 "); what was not saved before is lost");
  } catch (...) {
    backend::os::WriteDiagnostic(
        "stopped by an unexpected error; what was not saved before is lost");
  }
  return 1;
}
