/*
 * Parses masked client frames in place, joins data frames into a message and writes the heads of
 * the server's frames. ReadClientFrame leaves the payload masked in the caller's buffer, so those
 * bytes must stay unchanged until Add or UnmaskedControlPayload has copied them out.
 */
#include "server/websocket_frames.h"

namespace rooms {

ClientFrame ReadClientFrame(std::span<const std::uint8_t> bytes) {
  ClientFrame frame;
  // The status starts as Incomplete, so each plain return of the frame asks for more bytes;
  // nothing is kept, and the next call parses again from the first byte.
  if (bytes.size() < 2) return frame;
  const auto malformed = [&] {
    frame.status = ClientFrame::Status::Malformed;
    return frame;
  };
  const std::uint8_t first = bytes[0], second = bytes[1];
  frame.fin = (first & 0x80) != 0;
  const std::uint8_t opcode = first & 0x0F;
  if ((first & 0x70) != 0 || (second & 0x80) == 0) return malformed();  // no extension; a client masks
  if (opcode > 0x2 && opcode < 0x8) return malformed();
  if (opcode > 0xA) return malformed();
  frame.opcode = static_cast<Opcode>(opcode);
  const bool control = opcode >= 0x8;
  std::size_t head = 2;
  std::uint64_t payload = second & 0x7F;
  if (payload == 126 || payload == 127) {
    const std::size_t extra = payload == 126 ? 2 : 8;
    if (bytes.size() < head + extra) return frame;
    payload = 0;
    // Most significant byte first: 0x01 0x2C gives 300.
    for (std::size_t i = 0; i < extra; ++i) payload = payload << 8 | bytes[head + i];
    head += extra;
  }
  if (control && (!frame.fin || payload > MaxControlPayload)) return malformed();
  // Judged from the head alone, before the payload arrives; the bound also keeps head + payload
  // below from wrapping.
  if (!control && payload > MaxClientMessageBytes) return malformed();
  if (bytes.size() < head + 4) return frame;
  for (std::size_t i = 0; i < 4; ++i) frame.mask[i] = bytes[head + i];
  head += 4;
  if (bytes.size() < head + payload) return frame;
  frame.maskedPayload = bytes.subspan(head, static_cast<std::size_t>(payload));
  frame.length = head + static_cast<std::size_t>(payload);
  frame.status = ClientFrame::Status::Whole;
  return frame;
}

ClientMessageAssembly::Result ClientMessageAssembly::Add(const ClientFrame& frame) {
  // A message begins with text or binary and goes on with continuations only.
  if ((frame.opcode == Opcode::Continuation) != open_) return Result::Malformed;
  // A finished message stays readable through Message() until the next one's first frame resets
  // the size here.
  if (!open_) size_ = 0;
  if (size_ + frame.maskedPayload.size() > bytes_.size()) return Result::Malformed;
  for (std::size_t i = 0; i < frame.maskedPayload.size(); ++i, ++size_)
    bytes_[size_] = frame.maskedPayload[i] ^ frame.mask[i % 4];  // each frame's own key from its first byte
  open_ = !frame.fin;
  return frame.fin ? Result::Message : Result::Pending;
}

std::size_t UnmaskedControlPayload(const ClientFrame& frame, std::array<std::uint8_t, MaxControlPayload>& out) {
  // Has no bounds check of its own: out is large enough because ReadClientFrame refuses longer
  // control frames.
  for (std::size_t i = 0; i < frame.maskedPayload.size(); ++i) out[i] = frame.maskedPayload[i] ^ frame.mask[i % 4];
  return frame.maskedPayload.size();
}

std::size_t ServerFrameHead(Opcode opcode, std::size_t payloadBytes, FrameHead& head) {
  head[0] = static_cast<std::uint8_t>(0x80 | static_cast<std::uint8_t>(opcode));
  if (payloadBytes < 126) {
    head[1] = static_cast<std::uint8_t>(payloadBytes);
    return 2;
  }
  if (payloadBytes <= 0xFFFF) {
    head[1] = 126;
    head[2] = static_cast<std::uint8_t>(payloadBytes >> 8);
    head[3] = static_cast<std::uint8_t>(payloadBytes);
    return 4;
  }
  head[1] = 127;
  // Widened to 64 bits first, since shifting a 32-bit size_t by 56 would be undefined.
  for (int i = 0; i < 8; ++i) head[2 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(payloadBytes) >> (56 - 8 * i));
  return 10;
}

}  // namespace rooms
