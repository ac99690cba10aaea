// Arbitrary frames from five connections into a room server with a room in play, with the
// clock moving and connections closing between them: the decoder and every room's handling of
// a message. Nothing may crash; a frame that does not decode closes its connection; nothing is
// sent to a connection after its close; a face sent is the face of that tile; the game stays a
// game (its counters and turn in range).
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "server/decode.h"
#include "server/room_server.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}
using rooms::Bytes;

constexpr int Connections = 5;

// Repeatable randomness: the same input plays the same deal.
rooms::RandomBytes FixedRandom() {
  auto state = std::make_shared<std::uint64_t>(0x2545F4914F6CDD1Dull);
  return [state](std::span<std::uint8_t> bytes) {
    for (std::uint8_t& b : bytes) {
      *state ^= *state << 13;
      *state ^= *state >> 7;
      *state ^= *state << 17;
      b = static_cast<std::uint8_t>(*state);
    }
  };
}

struct Harness {
  rooms::RoomServer server{FixedRandom()};
  rooms::Millis now = 0;
  std::set<rooms::ConnectionId> closed;
  rooms::RoomCode code{}, watchCode{};
  rooms::Token hostToken{}, guestToken{};

  void Deliver() {
    for (const rooms::Outgoing& o : server.TakeOutbox()) {
      Require(!closed.count(o.to));
      Require(o.close || !o.bytes.empty());
      if (o.close) closed.insert(o.to);
      if (o.bytes.empty()) continue;
      const auto kind = static_cast<rooms::ServerKind>(o.bytes[0]);
      if (kind == rooms::ServerKind::Hosted && o.to == 1) {
        std::copy(o.bytes.begin() + 1, o.bytes.begin() + 7, code.begin());
        std::copy(o.bytes.begin() + 7, o.bytes.begin() + 13, watchCode.begin());
        std::copy(o.bytes.begin() + 13, o.bytes.begin() + 45, hostToken.begin());
      }
      if (kind == rooms::ServerKind::Joined && o.bytes.size() == 34)
        std::copy(o.bytes.begin() + 2, o.bytes.end(), guestToken.begin());
      if (kind == rooms::ServerKind::Turned) {
        Require(o.bytes.size() == 10);
        // The face of that tile in the room the screen is in (other connections may host
        // rooms of their own).
        const rooms::Room* room = server.RoomOfConnectionForTesting(o.to);
        Require(room && room->GameForTesting().state.cellFace[o.bytes[2]][o.bytes[3]] == o.bytes[4]);
      }
    }
  }
  void Send(rooms::ConnectionId from, const Bytes& frame) {
    if (closed.count(from)) return;
    server.Receive(from, from % 2 ? "127.0.0.1" : "127.0.0.2", frame, now);
    const bool malformed = !rooms::DecodeClientMessage(frame);
    Deliver();
    Require(!malformed || closed.count(from));
  }
  void CheckGame() const {
    const rooms::Room* room = server.RoomForTesting(code);
    if (!room) return;
    const GameState& s = room->GameForTesting().state;
    Require(s.matchedPairs >= 0 && s.matchedPairs <= PairCount(s.settings.boardSize));
    Require(s.currentPlayer >= -1 && s.currentPlayer < s.settings.playerCount);
  }
};

// A frame from the input, its code and token put right when the input asks, so that joins and
// rejoins reach a room.
Bytes FrameFrom(FuzzedDataProvider& data, const Harness& h) {
  Bytes frame = data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange<std::size_t>(0, 140));
  const std::uint8_t patch = data.ConsumeIntegral<std::uint8_t>();
  if (frame.size() >= 7 && (patch & 1)) std::copy(h.code.begin(), h.code.end(), frame.begin() + 1);
  if (frame.size() >= 7 && (patch & 2)) std::copy(h.watchCode.begin(), h.watchCode.end(), frame.begin() + 1);
  if (frame.size() >= 39 && (patch & 4)) {
    const rooms::Token& token = patch & 8 ? h.hostToken : h.guestToken;
    std::copy(token.begin(), token.end(), frame.begin() + 7);
  }
  return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  Harness h;
  // Seat 0 at the host's screen, 1 and 3 for guests, 2 the computer's.
  const std::uint8_t board = static_cast<std::uint8_t>(4 + 2 * data.ConsumeIntegralInRange(0, 2));
  h.Send(1, {0x01, board, data.ConsumeIntegralInRange<std::uint8_t>(0, 2), 1, 4, 1, 3, 'A', 'n', 'n', 0, 0, 2, 0, 0, 0});
  h.Send(2, {0x02, static_cast<std::uint8_t>(h.code[0]), static_cast<std::uint8_t>(h.code[1]),
             static_cast<std::uint8_t>(h.code[2]), static_cast<std::uint8_t>(h.code[3]),
             static_cast<std::uint8_t>(h.code[4]), static_cast<std::uint8_t>(h.code[5]), 3, 'B', 'o', 'b'});
  while (data.remaining_bytes() > 0) {
    const std::uint8_t action = data.ConsumeIntegral<std::uint8_t>();
    const rooms::ConnectionId from = 1 + (action & 7) % Connections;
    switch ((action >> 3) % 5) {
      case 0: h.Send(from, FrameFrom(data, h)); break;
      case 1:
        if (!h.closed.count(from)) {
          h.closed.insert(from);
          h.server.Closed(from, h.now);
          h.Deliver();
        }
        break;
      case 2:
        h.now += data.ConsumeIntegralInRange<rooms::Millis>(0, 130'000);
        h.server.Tick(h.now);
        h.Deliver();
        break;
      case 3: {  // a pick by the connection for the seat that has the turn, at a cell of the input
        const rooms::Room* room = h.server.RoomForTesting(h.code);
        const int seat = room ? room->GameForTesting().state.currentPlayer : 0;
        const std::uint8_t cell = data.ConsumeIntegral<std::uint8_t>();
        h.Send(from, {0x06, static_cast<std::uint8_t>(seat), static_cast<std::uint8_t>(cell % 8),
                      static_cast<std::uint8_t>(cell / 8 % 8)});
        break;
      }
      case 4: h.Send(from, {0x05}); break;
    }
    h.CheckGame();
  }
  return 0;
}
