// SHA-256 (FIPS 180-4): the stored rooms keep their seats' tokens only as digests, so a copy of
// the store opens no seat, and each stored record carries one to show it came back whole.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rooms {

using Digest = std::array<std::uint8_t, 32>;

Digest Sha256(std::span<const std::uint8_t> bytes);

}  // namespace rooms
