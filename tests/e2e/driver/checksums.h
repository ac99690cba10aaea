// The two checksums of a PNG file: CRC-32 over each chunk, Adler-32 over the zlib stream.
#pragma once

#include <cstddef>
#include <cstdint>

namespace e2e {

// Continues `crc` (0 to start) over the bytes.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t count, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* bytes, std::size_t count);

}  // namespace e2e
