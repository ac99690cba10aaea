/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged. A file that cannot
 * be opened gives nullopt from ReadFileBytes, but an empty string from ReadFileText.
 */
#include "e2e/driver/file_bytes.h"

#include <fstream>
#include <iterator>

namespace e2e {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a failure of the last write shows in the state returned below.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace e2e
