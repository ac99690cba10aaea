/*
 * Builds a file path from a request target one segment at a time, checking each segment before
 * appending it, and only then asks the file system what is there. The content type comes from the
 * extension alone, without opening the file.
 */
#include "server/static_files.h"

#include <system_error>

namespace rooms {

std::optional<std::filesystem::path> FileForTarget(const std::filesystem::path& root, std::string_view target) {
  target = target.substr(0, target.find_first_of("?#"));
  if (target.empty() || target.front() != '/') return std::nullopt;
  std::filesystem::path file = root;
  std::size_t at = 1;
  while (at <= target.size()) {
    // Without a further slash, find gives npos and min makes it the size: "/a/b" yields "a", then
    // "b", and at becomes 5, past the size 4.
    const std::size_t end = std::min(target.find('/', at), target.size());
    const std::string_view segment = target.substr(at, end - at);
    // No percent-escapes, no climbing, no hidden files: the page's names need none of them.
    if (segment.find_first_of("%\\") != std::string_view::npos || segment.starts_with('.')) return std::nullopt;
    if (!segment.empty()) file /= std::string(segment);
    at = end + 1;
  }
  std::error_code error;
  // With an error_code a failed lookup gives false instead of throwing, so it ends as nullopt.
  if (std::filesystem::is_directory(file, error)) file /= "index.html";
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

// The comparison is case-sensitive: ".PNG" gets the default type.
std::string_view ContentTypeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".html") return "text/html; charset=utf-8";
  if (extension == ".js") return "text/javascript";
  if (extension == ".wasm") return "application/wasm";
  if (extension == ".css") return "text/css";
  if (extension == ".json") return "application/json";
  if (extension == ".webmanifest") return "application/manifest+json";
  if (extension == ".ini") return "text/plain";
  if (extension == ".png") return "image/png";
  if (extension == ".ico") return "image/x-icon";
  if (extension == ".svg") return "image/svg+xml";
  return "application/octet-stream";
}

}  // namespace rooms
