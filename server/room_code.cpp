#include "server/room_code.h"

#include <array>
#include <cstring>

namespace rooms {
namespace {

constexpr int AlphabetSize = sizeof CodeAlphabet - 1;

}  // namespace

RoomCode NewRoomCode(const RandomBytes& random) {
  RoomCode code{};
  for (char& symbol : code) {
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every
    // symbol is equally likely.
    std::array<std::uint8_t, 1> byte{};
    do random(byte);
    while (byte[0] >= 256 / AlphabetSize * AlphabetSize);
    symbol = CodeAlphabet[byte[0] % AlphabetSize];
  }
  return code;
}

std::optional<RoomCode> NormalisedCode(const RoomCode& typed) {
  RoomCode code{};
  for (int i = 0; i < CodeLength; ++i) {
    char c = typed[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '\0' || !std::strchr(CodeAlphabet, c)) return std::nullopt;
    code[i] = c;
  }
  return code;
}

}  // namespace rooms
