// The program a test drives, started as a player's desktop would start it but in a sealed
// environment: its own display, fresh configuration and home folders, sound captured to a pipe.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/driver/audio_capture.h"
#include "e2e/driver/child_process.h"
#include "e2e/driver/temp_dir.h"
#include "e2e/driver/wait.h"
#include "e2e/driver/x_connection.h"

namespace e2e {

enum class AudioMode {
  Capture,      // SDL's disk driver into a pipe that Audio() collects
  Discard,      // SDL's dummy driver
  Unavailable,  // a driver that does not exist: opening the device fails, as with no sound card
};

struct ProgramOptions {
  std::string executable;
  std::vector<std::string> arguments;
  std::string windowTitle;  // the title WaitForWindow looks for
  // Added to the environment after the standard variables, replacing any of the same name.
  std::vector<std::pair<std::string, std::string>> environment;
  // Left out of the environment altogether (DISPLAY, to start the program with no display).
  std::vector<std::string> removedVariables;
  // XDG_CONFIG_HOME; empty: a fresh folder. Give the same folder to two runs to see what the
  // first one saved.
  std::filesystem::path configHome;
  AudioMode audio = AudioMode::Capture;
};

class ProgramUnderTest {
 public:
  static std::unique_ptr<ProgramUnderTest> Start(const std::string& displayName, const ProgramOptions& options,
                                                 std::string* error);
  ~ProgramUnderTest();  // kills the program if it still runs
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  pid_t Pid() const { return process_->Pid(); }
  // Its top-level window with the options' title (or `title`), once it is on the screen and
  // ready for input.
  std::optional<XWindow> WaitForWindow(const XConnection& x, Milliseconds timeout = DefaultTimeout) const;
  std::optional<XWindow> WaitForWindow(const XConnection& x, const std::string& title,
                                       Milliseconds timeout = DefaultTimeout) const;
  std::optional<ExitStatus> Poll() { return process_->Poll(); }
  std::optional<ExitStatus> WaitForExit(Milliseconds timeout = DefaultTimeout) { return process_->WaitForExit(timeout); }
  ExitStatus Kill() { return process_->Kill(); }
  // As a logout, a closed terminal or `kill` sends it (to the program's process group).
  void Signal(int signal) { process_->Signal(signal); }

  std::string Output() const;  // stdout so far
  std::string Errors() const;  // stderr so far
  std::vector<std::string> OutputLines() const;
  bool WaitForOutputLine(const std::string& line, Milliseconds timeout = DefaultTimeout) const;

  const std::filesystem::path& ConfigHome() const { return configHome_; }
  std::filesystem::path HomeDir() const { return dir_.Path() / "home"; }
  // Null unless the audio mode is Capture.
  AudioCapture* Audio() const { return audio_.get(); }
  // Program, pid, state and stderr for a failure message.
  std::string Describe() const;

 private:
  ProgramUnderTest(ProgramOptions options, TempDir dir) : options_(std::move(options)), dir_(std::move(dir)) {}

  ProgramOptions options_;
  TempDir dir_;
  std::filesystem::path configHome_;
  std::unique_ptr<AudioCapture> audio_;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace e2e
