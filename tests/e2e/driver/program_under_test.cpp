/*
 * Runs the program in a temporary folder with an environment built from nothing, and lets a test
 * follow its windows and output. Start makes the folders, then the environment with any audio
 * capture, and launches the process last, with stdout and stderr going to files in that folder.
 * Output and Errors read those files afresh on each call, and the line and description methods
 * build on them.
 */
#include "e2e/driver/program_under_test.h"

#include <cstdlib>
#include <sstream>
#include <thread>

#include "e2e/driver/file_bytes.h"
#include "e2e/driver/x_windows.h"

namespace e2e {
namespace {

// Passed through from the test's own environment: how to find helpers, and how the
// sanitizers of a sanitizer build should report.
constexpr const char* InheritedVariables[] = {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};

constexpr Milliseconds FocusTimeout{1000};

// Replaces the entry of that name or appends one, so a later call overrides an earlier one. The
// "=" belongs to the comparison, so setting HOME leaves an entry such as HOMEPATH=x alone.
void SetVariable(std::vector<std::string>& environment, const std::string& name, const std::string& value) {
  const std::string prefix = name + "=";
  for (std::string& entry : environment) {
    if (entry.rfind(prefix, 0) == 0) {
      entry = prefix + value;
      return;
    }
  }
  environment.push_back(prefix + value);
}

void RemoveVariable(std::vector<std::string>& environment, const std::string& name) {
  const std::string prefix = name + "=";
  std::erase_if(environment, [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
}

}  // namespace

std::unique_ptr<ProgramUnderTest> ProgramUnderTest::Start(const std::string& displayName,
                                                          const ProgramOptions& options, std::string* error) {
  std::optional<TempDir> dir = TempDir::Create("bemaze-e2e");
  if (!dir) {
    *error = "cannot make a temporary folder";
    return nullptr;
  }
  std::unique_ptr<ProgramUnderTest> program(new ProgramUnderTest(options, std::move(*dir)));
  // dir has been moved from by now, so the path must come from the program's own dir_.
  const std::filesystem::path base = program->dir_.Path();
  // Without a given folder each run starts with a new configuration. A given one keeps its
  // contents, so settings can carry over from one run to the next.
  program->configHome_ = options.configHome.empty() ? base / "config" : options.configHome;
  std::error_code failed;
  std::filesystem::create_directories(program->configHome_, failed);
  std::filesystem::create_directories(program->HomeDir(), failed);
  if (failed) {
    *error = "cannot make the configuration and home folders: " + failed.message();
    return nullptr;
  }

  std::vector<std::string> environment;
  for (const char* name : InheritedVariables) {
    // A variable the test does not have is left out, not passed on as empty.
    if (const char* value = std::getenv(name)) SetVariable(environment, name, value);
  }
  SetVariable(environment, "DISPLAY", displayName);
  // Ties SDL to X11, so that the window opens on the display named above.
  SetVariable(environment, "SDL_VIDEODRIVER", "x11");
  SetVariable(environment, "HOME", program->HomeDir().string());
  SetVariable(environment, "XDG_CONFIG_HOME", program->configHome_.string());
  switch (options.audio) {
    case AudioMode::Capture:
      program->audio_ = AudioCapture::Create(base / "audio.raw", error);
      if (!program->audio_) return nullptr;
      // SDL's disk driver writes the sound to the named file instead of playing it.
      SetVariable(environment, "SDL_AUDIODRIVER", "disk");
      SetVariable(environment, "SDL_DISKAUDIOFILE", program->audio_->Path().string());
      break;
    case AudioMode::Discard:
      SetVariable(environment, "SDL_AUDIODRIVER", "dummy");
      break;
    case AudioMode::Unavailable:
      // SDL has no driver of this name, so opening the sound device fails in the program.
      SetVariable(environment, "SDL_AUDIODRIVER", "unavailable");
      break;
  }
  // These come after the defaults so that a test can override any of them. Removal is last: a name
  // both set and removed ends up absent.
  for (const auto& [name, value] : options.environment) SetVariable(environment, name, value);
  for (const std::string& name : options.removedVariables) RemoveVariable(environment, name);

  SpawnRequest request;
  request.executable = options.executable;
  request.arguments = options.arguments;
  request.environment = std::move(environment);
  request.stdoutFile = base / "stdout.txt";
  request.stderrFile = base / "stderr.txt";
  program->process_ = ChildProcess::Spawn(request, error);
  if (!program->process_) return nullptr;
  return program;
}

ProgramUnderTest::~ProgramUnderTest() {
  // process_ is null when Start gave up early. This body runs before the members are destroyed, so
  // the program is ended before dir_ and audio_ go.
  if (process_) process_->Kill();
}

// Uses the title from the options; the overload below is for other windows of the program.
std::optional<XWindow> ProgramUnderTest::WaitForWindow(const XConnection& x, Milliseconds timeout) const {
  return WaitForWindow(x, options_.windowTitle, timeout);
}

std::optional<XWindow> ProgramUnderTest::WaitForWindow(const XConnection& x, const std::string& title,
                                                       Milliseconds timeout) const {
  // The search takes the process id as well as the title, and is repeated until it finds a window
  // or the time runs out.
  const std::optional<XWindow> window = WaitFor<XWindow>([&] { return FindWindowByTitle(x, title, Pid()); }, timeout);
  if (!window) return std::nullopt;
  // With no window manager SDL gives each window it shows the focus itself.
  WaitUntil([&] { return FocusedWindow(x) == *window; }, FocusTimeout, Milliseconds(2));
  // Reached whether or not the focus arrived, since the result of the wait above is not used: a
  // window that never gets the focus is still returned.
  std::this_thread::sleep_for(FocusSettle);
  return window;
}

std::string ProgramUnderTest::Output() const { return ReadFileText(dir_.Path() / "stdout.txt"); }
std::string ProgramUnderTest::Errors() const { return ReadFileText(dir_.Path() / "stderr.txt"); }

std::vector<std::string> ProgramUnderTest::OutputLines() const {
  std::vector<std::string> lines;
  std::istringstream in(Output());
  // getline also returns a last line without its newline, so a line the program is still writing
  // can appear here cut short.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ProgramUnderTest::WaitForOutputLine(const std::string& line, Milliseconds timeout) const {
  // Each try reads the whole output again and compares complete lines. A line printed before the
  // call therefore counts too.
  return WaitUntil([&] {
    for (const std::string& seen : OutputLines()) {
      if (seen == line) return true;
    }
    return false;
  }, timeout);
}

std::string ProgramUnderTest::Describe() const {
  std::string text = options_.executable + " (pid " + std::to_string(Pid()) + ", ";
  // Poll does not wait, so a program that is still running can be described as well.
  const std::optional<ExitStatus> status = process_->Poll();
  text += status ? "ended with " + status->Describe() : std::string("running");
  const std::string errors = Errors();
  // Both branches close the bracket opened above, giving for example "(pid 12, running, nothing on
  // stderr)".
  text += errors.empty() ? ", nothing on stderr)" : ") stderr:\n" + errors;
  return text;
}

}  // namespace e2e
