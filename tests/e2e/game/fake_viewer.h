// A stand-in for the desktop's document viewer: an "xdg-open" first on the program's PATH
// that writes down each document it is asked to open, then exits with the given status (3 is
// xdg-open's own when it finds no browser).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "e2e/driver/temp_dir.h"

namespace e2e::game {

class FakeViewer {
 public:
  // Nothing when its folder or script cannot be made.
  static std::unique_ptr<FakeViewer> Create(int exitStatus = 0);
  // The PATH for the program: this viewer's folder first, then the test's own PATH.
  std::pair<std::string, std::string> PathVariable() const;
  // The next document the viewer was asked to open, once it has been.
  std::optional<std::string> NextOpened();

 private:
  explicit FakeViewer(TempDir dir) : dir_(std::move(dir)) {}
  std::filesystem::path Log() const { return dir_.Path() / "opened.txt"; }

  TempDir dir_;
  std::size_t consumed_ = 0;
};

}  // namespace e2e::game
