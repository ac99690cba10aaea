/*
 * Writes a shell script named xdg-open into a temporary folder and reads back the log it keeps.
 * The program finds the script only if it is started with PathVariable's value.
 */
#include "e2e/game/fake_viewer.h"

#include <sys/stat.h>

#include <cstdlib>

#include "e2e/driver/file_bytes.h"
#include "e2e/driver/wait.h"

namespace e2e::game {

std::unique_ptr<FakeViewer> FakeViewer::Create(int exitStatus) {
  std::optional<TempDir> dir = TempDir::Create("bemaze-viewer");
  if (!dir) return nullptr;
  std::unique_ptr<FakeViewer> viewer(new FakeViewer(std::move(*dir)));
  const std::filesystem::path script = viewer->dir_.Path() / "xdg-open";
  // "$*" joins the arguments into one line, and >> keeps the earlier ones.
  const std::string text = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + viewer->Log().string() + "\"\nexit " +
                           std::to_string(exitStatus) + "\n";
  if (!WriteFileBytes(script, {text.begin(), text.end()}) || chmod(script.c_str(), 0755) != 0) return nullptr;
  return viewer;
}

std::pair<std::string, std::string> FakeViewer::PathVariable() const {
  const char* path = std::getenv("PATH");
  return {"PATH", dir_.Path().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")};
}

std::optional<std::string> FakeViewer::NextOpened() {
  std::optional<std::string> line = WaitFor<std::string>([&]() -> std::optional<std::string> {
    const std::string all = ReadFileText(Log());
    // A line counts only with its newline, so a half-written one is never returned.
    const std::size_t end = all.find('\n', consumed_);
    if (end == std::string::npos) return std::nullopt;
    return all.substr(consumed_, end - consumed_);
  });
  // The extra 1 skips the newline; after a timeout the position stays put.
  if (line) consumed_ += line->size() + 1;
  return line;
}

}  // namespace e2e::game
