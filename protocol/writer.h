// Writes a message field by field as server/PROTOCOL.md lays them out: the server's messages
// (server/encode.cpp) and a screen's (online/room_wire.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "protocol/rooms.h"

namespace rooms {

class Writer {
 public:
  explicit Writer(ServerKind kind) { bytes_.push_back(static_cast<std::uint8_t>(kind)); }
  explicit Writer(ClientKind kind) { bytes_.push_back(static_cast<std::uint8_t>(kind)); }
  Writer& Byte(int value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  Writer& U16(int value) {  // little-endian
    Byte(value & 0xFF);
    return Byte((value >> 8) & 0xFF);
  }
  Writer& Text(const std::string& text) {  // length, then the bytes
    Byte(static_cast<int>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
    return *this;
  }
  template <typename Array>
  Writer& Raw(const Array& array) {
    for (auto value : array) Byte(static_cast<std::uint8_t>(value));
    return *this;
  }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

}  // namespace rooms
