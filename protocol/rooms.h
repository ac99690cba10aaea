// The messages between a room's screens and the server, as values. The bytes of each are in
// server/PROTOCOL.md; the server's decode.h reads a client's and its encode.h writes its own;
// the game's room client (online/) writes a client's and reads the server's. Standard library
// only, so both towers include it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rooms {

// Longer frames are malformed: the largest message a client sends (a host's six names) is far
// below it.
inline constexpr std::size_t MaxClientMessageBytes = 128;

inline constexpr int CodeLength = 6;
// A room's code is made of these 31 symbols, without look-alikes (no 0 or O, no 1, I or L), so
// it can be read out and typed back, in either case: 31^6 is almost 900 million codes.
inline constexpr char CodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int TokenBytes = 32;
using RoomCode = std::array<char, CodeLength>;
using Token = std::array<std::uint8_t, TokenBytes>;

enum class ClientKind : std::uint8_t {
  Host = 0x01,
  Join = 0x02,
  Rejoin = 0x03,
  Watch = 0x04,
  Start = 0x05,
  Pick = 0x06,
  Pass = 0x07,
  SettleHold = 0x08,
  SetWatching = 0x09,
};

enum class ServerKind : std::uint8_t {
  Hosted = 0x81,
  Joined = 0x82,
  Room = 0x83,
  Turned = 0x84,
  Passed = 0x85,
  Seat = 0x86,
  Turn = 0x87,
  Refused = 0x88,
  Closed = 0x89,
  TimedOut = 0x8A,
};

// Who sits in a seat: a person who joins from elsewhere, a person at the host's screen, or the
// computer.
enum class SeatKind : std::uint8_t { Remote = 0, AtHost = 1, Computer = 2 };

enum class Presence : std::uint8_t {
  Free = 0,        // a remote seat nobody has taken yet
  Present = 1,
  Away = 2,        // held for its player, with the time left
  HoldEnded = 3,   // the hold ran out: the host chooses
  PassedOver = 4,  // the game goes on without it
};

enum class HoldChoice : std::uint8_t { ComputerTakesSeat = 0, PassOver = 1 };

enum class RefusalReason : std::uint8_t {
  NotInRoom = 1,
  AlreadyInRoom = 2,
  NoSuchRoom = 3,
  RoomFull = 4,
  BadName = 5,
  BadChoice = 6,     // a board size, memory or seat list the game does not have
  NotHost = 7,
  SeatsNotFilled = 8,
  GameNotInPlay = 9,
  NotYourSeat = 10,
  NotYourTurn = 11,
  CellNotFaceDown = 12,  // outside the board, or already face up
  NoPassNow = 13,        // a pass before the turn's first tile
  NoHoldToSettle = 14,
  WatchingOff = 15,
  TooManyTries = 16,
  SeatGivenAway = 17,
  ServerFull = 18,
  GameInPlay = 19,
};

// Who a screen is in its room (the Room message's role).
enum class ScreenRole : std::uint8_t { Host = 0, Guest = 1, Watcher = 2 };

// A cell as the Room message tells it: a face follows only for Open and Matched.
enum class CellView : std::uint8_t { FaceDown = 0, FaceDownSeen = 1, Open = 2, Matched = 3 };

enum class CloseReason : std::uint8_t { RoomClosed = 1, WatchingOff = 2 };

struct SeatRequest {
  SeatKind kind;
  std::string name;  // Windows-1252 bytes; a remote seat's comes from its player
};

struct HostMessage {
  std::uint8_t boardSize;
  std::uint8_t memory;  // the computer's memory, as ComputerMemory
  bool watching;
  std::vector<SeatRequest> seats;
};
struct JoinMessage {
  RoomCode code;
  std::string name;
};
struct RejoinMessage {
  RoomCode code;
  Token token;
};
struct WatchMessage {
  RoomCode code;
};
struct StartMessage {};
struct PickMessage {
  std::uint8_t seat;
  std::uint8_t column;
  std::uint8_t row;
};
struct PassMessage {
  std::uint8_t seat;
};
struct SettleHoldMessage {
  std::uint8_t seat;
  HoldChoice choice;
};
struct SetWatchingMessage {
  bool on;
};

using ClientMessage =
    std::variant<HostMessage, JoinMessage, RejoinMessage, WatchMessage, StartMessage, PickMessage,
                 PassMessage, SettleHoldMessage, SetWatchingMessage>;

using Bytes = std::vector<std::uint8_t>;

}  // namespace rooms
