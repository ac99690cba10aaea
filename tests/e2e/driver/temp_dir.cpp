/*
 * Makes a uniquely named directory and deletes it with its contents when the owning object ends.
 */
#include "e2e/driver/temp_dir.h"

#include <cstdlib>
#include <system_error>

namespace e2e {

std::optional<TempDir> TempDir::Create(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return TempDir(pattern);
}

TempDir::~TempDir() {
  // A moved-from object has an empty path, so only the final owner deletes.
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace e2e
