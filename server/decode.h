// Reads a client's frame into a message, or nothing when the frame is malformed (empty, too
// long, of no kind, of the wrong length for its kind, an enumeration out of its range): the
// transport then closes that connection. What a well-formed message asks is the room's to
// refuse.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "server/protocol.h"

namespace rooms {

std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> frame);

}  // namespace rooms
