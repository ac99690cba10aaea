// A room's code: 6 symbols from an alphabet without look-alikes (no 0 or O, no 1, I or L), so
// it can be read out and typed back; typed in either case.
#pragma once

#include <optional>

#include "server/protocol.h"
#include "server/secrets.h"

namespace rooms {

RoomCode NewRoomCode(const RandomBytes& random);

// The code as typed, in capitals, or nothing when a symbol is not in the alphabet.
std::optional<RoomCode> NormalisedCode(const RoomCode& typed);

}  // namespace rooms
