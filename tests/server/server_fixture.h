// A room server driven as a transport would drive it, with screens that keep every byte they
// are sent, frames built by hand from the protocol's layout, and a clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "server/protocol.h"
#include "server/room_server.h"

namespace server_test {

using rooms::Bytes;
using rooms::ConnectionId;
using rooms::Millis;

// Repeatable randomness, so a failing game can be replayed.
inline rooms::RandomBytes TestRandom(std::uint32_t seed) {
  // The engine sits behind a shared pointer so that copies of the returned function draw on one
  // stream; an engine held by value would make each copy repeat the same bytes.
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](std::span<std::uint8_t> bytes) {
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>((*engine)() & 0xFF);
  };
}

struct Screen {
  ConnectionId id;
  std::string address;
  std::vector<Bytes> received;  // every message, in order
  bool closed = false;
};

// Each int is cut to its low byte, so -1 goes out as 0xFF and 256 as 0.
inline Bytes Frame(rooms::ClientKind kind, std::initializer_list<int> bytes = {}) {
  Bytes frame{static_cast<std::uint8_t>(kind)};
  for (int b : bytes) frame.push_back(static_cast<std::uint8_t>(b));
  return frame;
}
// The length goes in a single byte ahead of the text, so a text must stay within 255 bytes.
inline void Append(Bytes& frame, const std::string& text) {
  frame.push_back(static_cast<std::uint8_t>(text.size()));
  frame.insert(frame.end(), text.begin(), text.end());
}
// No length is written: codes and tokens have a fixed size, which the reader already knows.
template <typename Array>
void AppendRaw(Bytes& frame, const Array& array) {
  for (auto value : array) frame.push_back(static_cast<std::uint8_t>(value));
}

struct SeatChoice {
  rooms::SeatKind kind;
  std::string name;
};
// Memory goes on the wire before watching, the reverse of the parameters. A board of 4 with "Ann"
// at the host and a nameless remote seat gives, after the kind byte, 4, 2, 1, 2, then Ann's seat
// kind, 3, 'A', 'n', 'n', then the other seat's kind and 0.
inline Bytes HostFrame(int boardSize, std::vector<SeatChoice> seats, bool watching = true, int memory = 2) {
  Bytes frame = Frame(rooms::ClientKind::Host, {boardSize, memory, watching, static_cast<int>(seats.size())});
  for (const SeatChoice& s : seats) {
    frame.push_back(static_cast<std::uint8_t>(s.kind));
    Append(frame, s.name);
  }
  return frame;
}
inline Bytes JoinFrame(const rooms::RoomCode& code, const std::string& name) {
  Bytes frame = Frame(rooms::ClientKind::Join);
  AppendRaw(frame, code);
  Append(frame, name);
  return frame;
}
inline Bytes RejoinFrame(const rooms::RoomCode& code, const rooms::Token& token) {
  Bytes frame = Frame(rooms::ClientKind::Rejoin);
  AppendRaw(frame, code);
  AppendRaw(frame, token);
  return frame;
}
inline Bytes WatchFrame(const rooms::RoomCode& code) {
  Bytes frame = Frame(rooms::ClientKind::Watch);
  AppendRaw(frame, code);
  return frame;
}
inline Bytes PickFrame(int seat, int column, int row) {
  return Frame(rooms::ClientKind::Pick, {seat, column, row});
}

inline rooms::ServerKind KindOf(const Bytes& message) { return static_cast<rooms::ServerKind>(message.at(0)); }

class ServerTest : public ::testing::Test {
 protected:
  rooms::RoomServer server{TestRandom(1)};
  Millis now = 1'000'000;
  // A map keeps its elements in place as others are added, so the references Open returns stay
  // good while more screens open.
  std::map<ConnectionId, Screen> screens;
  ConnectionId nextId = 1;

  // The server hears nothing here; it first meets the id and address with the screen's first
  // frame.
  Screen& Open(const std::string& address = "127.0.0.1") {
    const ConnectionId id = nextId++;
    return screens[id] = Screen{id, address, {}, false};
  }
  // Hands each waiting message to its screen. One outgoing item may carry bytes and a close
  // together, so the bytes are kept before the screen is marked closed; anything sent to it later
  // fails the test.
  void Deliver() {
    for (rooms::Outgoing& o : server.TakeOutbox()) {
      Screen& screen = screens.at(o.to);
      ASSERT_FALSE(screen.closed) << "sent to a connection after its close";
      if (!o.bytes.empty()) screen.received.push_back(std::move(o.bytes));
      if (o.close) screen.closed = true;
    }
  }
  void Send(Screen& from, const Bytes& frame) {
    ASSERT_FALSE(from.closed);
    server.Receive(from.id, from.address, frame, now);
    Deliver();
  }
  void Close(Screen& screen) {
    // Marked before the server is told, so a message it then addresses to this connection fails in
    // Deliver.
    screen.closed = true;
    server.Closed(screen.id, now);
    Deliver();
  }
  // Moves the clock, doing on the way what falls due, as the transport's loop does.
  void AdvanceTo(Millis until) {
    while (true) {
      // Asked afresh each round, since a tick may make something else due before the target. The
      // loop ends only if Tick clears or postpones what it was called for.
      const std::optional<Millis> due = server.NextDue();
      if (!due || *due > until) break;
      // Something already overdue must not turn the clock back: with now at 1,000,000 and a due
      // time of 999,000, now stays.
      now = std::max(now, *due);
      server.Tick(now);
      Deliver();
    }
    now = until;
    server.Tick(now);
    Deliver();
  }
  void Advance(Millis ms) { AdvanceTo(now + ms); }

  // The last message of the kind the screen got, if any.
  static std::optional<Bytes> Last(const Screen& screen, rooms::ServerKind kind) {
    for (auto it = screen.received.rbegin(); it != screen.received.rend(); ++it)
      if (KindOf(*it) == kind) return *it;
    return std::nullopt;
  }
  // Looks at the newest message alone: a refusal followed by any other message gives nullopt.
  static std::optional<rooms::RefusalReason> LastRefusal(const Screen& screen) {
    if (screen.received.empty() || KindOf(screen.received.back()) != rooms::ServerKind::Refused)
      return std::nullopt;
    return static_cast<rooms::RefusalReason>(screen.received.back().at(2));
  }

  struct Hosted {
    rooms::RoomCode code;
    rooms::RoomCode watchCode;
    rooms::Token token;
  };
  static Hosted HostedOf(const Screen& host) {
    // The message must have arrived, or value() throws. Its 45 bytes are the kind, two codes of 6
    // and a token of 32.
    const Bytes m = Last(host, rooms::ServerKind::Hosted).value();
    Hosted h{};
    std::copy(m.begin() + 1, m.begin() + 7, h.code.begin());
    std::copy(m.begin() + 7, m.begin() + 13, h.watchCode.begin());
    std::copy(m.begin() + 13, m.begin() + 45, h.token.begin());
    return h;
  }
  static rooms::Token JoinedToken(const Screen& guest) {
    const Bytes m = Last(guest, rooms::ServerKind::Joined).value();
    rooms::Token t{};
    // The token starts at 2, after the kind and one more byte, and ends before 34.
    std::copy(m.begin() + 2, m.begin() + 34, t.begin());
    return t;
  }
  const Game& GameOf(const rooms::RoomCode& code) const { return server.RoomForTesting(code)->GameForTesting(); }

  // Where the faces lie, which only the test may ask: a cell with the face of the given one.
  std::pair<int, int> PartnerOf(const rooms::RoomCode& code, int column, int row) const {
    const GameState& s = GameOf(code).state;
    for (int c = 0; c < s.settings.boardSize; ++c)
      for (int r = 0; r < s.settings.boardSize; ++r)
        if ((c != column || r != row) && s.cellFace[c][r] == s.cellFace[column][row]) return {c, r};
    return {-1, -1};
  }
  // Finds a tile that makes a miss with the given one. Unlike PartnerOf it takes only face-down
  // tiles, so the result can still be picked; {-1, -1} means none is left.
  std::pair<int, int> NonPartnerOf(const rooms::RoomCode& code, int column, int row) const {
    const GameState& s = GameOf(code).state;
    for (int c = 0; c < s.settings.boardSize; ++c)
      for (int r = 0; r < s.settings.boardSize; ++r) {
        const bool faceDown = s.cellState[c][r] == CellState::HiddenUnseen || s.cellState[c][r] == CellState::HiddenSeen;
        if ((c != column || r != row) && faceDown && s.cellFace[c][r] != s.cellFace[column][row]) return {c, r};
      }
    return {-1, -1};
  }
};

}  // namespace server_test
