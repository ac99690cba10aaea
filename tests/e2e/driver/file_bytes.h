// Whole-file reads and writes for the driver's pictures, logs and captured sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// Reads what is there now, even while another process is still writing it; "" if missing.
std::string ReadFileText(const std::filesystem::path& path);
bool WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace e2e
