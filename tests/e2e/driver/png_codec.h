// PNG files without a compression library: 8-bit RGB written in stored (uncompressed) deflate
// blocks, which every viewer reads. The reader takes back what the writer makes (stored blocks,
// no row filters); anything else, or a damaged file, gives nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "e2e/driver/image.h"

namespace e2e {

std::vector<std::uint8_t> EncodePng(const Image& image);
std::optional<Image> DecodePng(const std::vector<std::uint8_t>& file);

bool SavePng(const std::filesystem::path& path, const Image& image);
std::optional<Image> LoadPng(const std::filesystem::path& path);

}  // namespace e2e
