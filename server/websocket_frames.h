// The WebSocket framing of a room's connection once its handshake is done (RFC 6455 §5): a
// client's frames read in place, with no more kept for each connection than its largest
// message, and the heads of the server's frames. Nothing here touches a socket.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "server/protocol.h"

namespace rooms {

enum class Opcode : std::uint8_t { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

// The longest frame a client may send: a message's whole payload behind the longest head.
inline constexpr std::size_t MaxClientFrameBytes = 2 + 8 + 4 + MaxClientMessageBytes;
inline constexpr std::size_t MaxControlPayload = 125;

struct ClientFrame {
  enum class Status { Incomplete, Malformed, Whole } status = Status::Incomplete;
  std::size_t length = 0;  // bytes of the frame, head included (Whole only)
  Opcode opcode = Opcode::Binary;
  bool fin = true;
  std::span<const std::uint8_t> maskedPayload;  // within the bytes read
  std::array<std::uint8_t, 4> mask{};
};

// The first frame in the bytes read so far. Malformed: reserved bits or opcodes, a frame not
// masked (every client's is), a control frame fragmented or over 125 bytes, a data frame
// longer than any message may be.
ClientFrame ReadClientFrame(std::span<const std::uint8_t> bytes);

// A message put together from its frames, each checked against the one before.
class ClientMessageAssembly {
 public:
  enum class Result { Pending, Message, Malformed };
  // A data frame's payload (text, binary or continuation): Message once its last frame came.
  Result Add(const ClientFrame& frame);
  std::span<const std::uint8_t> Message() const { return {bytes_.data(), size_}; }
  void Clear() { size_ = 0, open_ = false; }

 private:
  std::array<std::uint8_t, MaxClientMessageBytes> bytes_{};
  std::size_t size_ = 0;
  bool open_ = false;  // a message's first frame came, its last not yet
};

// The payload of a control frame, unmasked (at most 125 bytes).
std::size_t UnmaskedControlPayload(const ClientFrame& frame, std::array<std::uint8_t, MaxControlPayload>& out);

// The head of a server's frame, never masked; how many of its bytes are used.
using FrameHead = std::array<std::uint8_t, 10>;
std::size_t ServerFrameHead(Opcode opcode, std::size_t payloadBytes, FrameHead& head);

}  // namespace rooms
