// The server's secrets come from the operating system's random device: the rooms' codes, the
// seats' tokens and the deals' seeds. Nothing a client sees lets it predict another.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace rooms {

// Fills the bytes with randomness. The server's is the system's (SystemRandomBytes); a test may
// give its own.
using RandomBytes = std::function<void(std::span<std::uint8_t>)>;

void SystemRandomBytes(std::span<std::uint8_t> bytes);

}  // namespace rooms
