// A fresh directory under $TMPDIR (or /tmp), removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace e2e {

class TempDir {
 public:
  static std::optional<TempDir> Create(const std::string& prefix);
  TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TempDir& operator=(TempDir&&) = delete;
  TempDir(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit TempDir(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

}  // namespace e2e
