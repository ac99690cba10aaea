/*
 * Translates between the bytes of the room connection and the program's own types, in both
 * directions. For an incoming frame, ReadServerMessage takes the kind from the first byte, Read
 * chooses the field layout for it, and Reader takes the fields in wire order. Deliver then calls
 * the matching method of the handler, provided the frame was used up exactly. The request
 * functions build outgoing frames through Writer, and ParseRoomCode turns typed text into a code
 * for them. Nothing is remembered between calls.
 */
#include "online/room_wire.h"

#include "protocol/writer.h"

#include <algorithm>
#include <cstring>

namespace online {
namespace {

using rooms::ClientKind;
using rooms::ServerKind;
using rooms::Writer;

// Reads a frame field by field; once a field is missing every later one reads as 0 and the
// frame as broken.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> frame) : frame_(frame) {}
  int Byte() {
    if (at_ >= frame_.size()) {
      broken_ = true;
      return 0;
    }
    return frame_[at_++];
  }
  // The byte 0xFF reads as -1, which ShowTurn takes to mean that no player is left.
  int Signed() { return static_cast<std::int8_t>(Byte()); }
  int U16() {
    // The low byte is read in a statement of its own because C++ does not fix which operand of |
    // runs first. Bytes 0x2C, 0x01 give 44 + 256 = 300.
    const int low = Byte();
    return low | (Byte() << 8);
  }
  template <typename Array>
  Array Raw() {
    Array array{};
    // By index: GCC 12's optimiser takes the range loop here for a write past the end.
    for (std::size_t i = 0; i < array.size(); ++i) array[i] = static_cast<typename Array::value_type>(Byte());
    return array;
  }
  // Bytes left over count against a frame just as missing ones do.
  bool Whole() const { return !broken_ && at_ == frame_.size(); }
  bool AtEnd() const { return at_ >= frame_.size(); }

 private:
  // A view, not a copy: the frame's bytes must outlive the reader.
  std::span<const std::uint8_t> frame_;
  std::size_t at_ = 1;  // past the kind
  bool broken_ = false;
};

SeatView ReadSeatView(Reader& in, bool withScore) {
  SeatView seat;
  seat.kind = static_cast<rooms::SeatKind>(in.Byte());
  seat.presence = static_cast<rooms::Presence>(in.Byte());
  seat.holdSecondsLeft = in.U16();
  if (withScore) {
    seat.pairs = in.Byte();
    seat.lapses = in.U16();
  }
  // A longer name than Preferences holds is no name of a seat: the room is not shown.
  const int length = in.Byte();
  // All the length's bytes are consumed, even those that are not stored, so the fields after the
  // name stay in step.
  for (int i = 0; i < length; ++i) {
    const char c = static_cast<char>(in.Byte());
    if (i < 14) seat.name[i] = c;
  }
  // 0xFF lies above 2, the highest kind that Sensible and the Seat case let through.
  if (length > 14) seat.kind = static_cast<rooms::SeatKind>(0xFF);
  return seat;
}

RoomView ReadRoom(Reader& in) {
  RoomView room;
  room.role = static_cast<rooms::ScreenRole>(in.Byte());
  room.ownSeats = static_cast<unsigned>(in.Byte());
  room.boardSize = in.Byte();
  room.memory = in.Byte();
  room.watching = in.Byte() != 0;
  room.started = in.Byte() != 0;
  room.phase = in.Byte();
  room.currentPlayer = in.Signed();
  room.firstPickPending = in.Byte() != 0;
  room.firstPickColumn = in.Signed();
  room.firstPickRow = in.Signed();
  room.elapsedSeconds = in.U16();
  const int seats = in.Byte();
  if (seats > 6) return RoomView{};  // no seats: not a room the game can show
  for (int i = 0; i < seats; ++i) room.seats.push_back(ReadSeatView(in, true));
  // A room may end after its seats; TakeCells then leaves the whole board face down. A frame cut
  // short earlier also gets here, but the reader is broken by then and Deliver refuses it.
  if (in.AtEnd()) return room;
  // Checked before the loop, so a bad size byte cannot ask for more than 64 cells.
  if (room.boardSize > 8) return RoomView{};
  // Cells come column by column, as TakeCells indexes them: on a board of side 4, column 2, row 1
  // is cell 2 * 4 + 1 = 9.
  for (int i = 0; i < room.boardSize * room.boardSize; ++i) {
    CellSeen cell;
    cell.view = static_cast<rooms::CellView>(in.Byte());
    // Only a cell turned up has a face byte; reading one for a face-down cell would shift every
    // cell after it.
    if (cell.view == rooms::CellView::Open || cell.view == rooms::CellView::Matched) cell.face = in.Byte();
    room.cells.push_back(cell);
  }
  return room;
}

// The values the game could not hold are as broken as a short frame.
bool Sensible(const RoomView& room) {
  if (room.boardSize != 4 && room.boardSize != 6 && room.boardSize != 8) return false;
  if (room.seats.empty()) return false;
  // A negative player passes, since the turn may belong to nobody.
  if (room.currentPlayer >= static_cast<int>(room.seats.size())) return false;
  for (const SeatView& seat : room.seats)
    if (static_cast<int>(seat.kind) > 2) return false;
  return true;
}

// Each message is read whole before the handler hears of it.
template <typename Message>
bool Deliver(const Reader& in, const Message& message, ServerMessageHandler& handler,
             void (ServerMessageHandler::*on)(const Message&)) {
  // The reader comes by reference, so this test sees it after the message argument has taken its
  // fields.
  if (!in.Whole()) return false;
  (handler.*on)(message);
  return true;
}

Turned ReadTurned(Reader& in) {
  Turned m{};
  m.seat = in.Byte();
  m.column = in.Byte();
  m.row = in.Byte();
  m.face = in.Byte();
  m.pickKind = in.Byte();
  m.nextPlayer = in.Signed();
  m.gameOver = in.Byte() != 0;
  m.lapses = in.U16();
  return m;
}

bool Read(ServerKind kind, Reader& in, ServerMessageHandler& h) {
  using H = ServerMessageHandler;
  switch (kind) {
    case ServerKind::Hosted: {
      // Braces evaluate their items from left to right, which keeps the three reads in wire order;
      // function arguments would not promise that.
      Hosted m{in.Raw<rooms::RoomCode>(), in.Raw<rooms::RoomCode>(), in.Raw<rooms::Token>()};
      return Deliver(in, m, h, &H::OnHosted);
    }
    case ServerKind::Joined: {
      const int seat = in.Byte();
      return Deliver(in, Joined{seat, in.Raw<rooms::Token>()}, h, &H::OnJoined);
    }
    case ServerKind::Room: {
      const RoomView room = ReadRoom(in);
      // The values are checked first, so a room that fails either test never reaches the handler.
      return Sensible(room) && Deliver(in, room, h, &H::OnRoom);
    }
    case ServerKind::Turned: return Deliver(in, ReadTurned(in), h, &H::OnTurned);
    case ServerKind::Passed: {
      Passed m{};
      m.seat = in.Byte();
      m.nextPlayer = in.Signed();
      m.lapses = in.U16();
      return Deliver(in, m, h, &H::OnPassed);
    }
    case ServerKind::Seat: {
      const int seat = in.Byte();
      const SeatChanged m{seat, ReadSeatView(in, false)};
      return static_cast<int>(m.view.kind) <= 2 && Deliver(in, m, h, &H::OnSeat);
    }
    case ServerKind::Turn: return Deliver(in, TurnMoved{in.Signed()}, h, &H::OnTurn);
    case ServerKind::Refused: {
      const int refusedKind = in.Byte();
      return Deliver(in, RefusedRequest{refusedKind, static_cast<rooms::RefusalReason>(in.Byte())}, h,
                     &H::OnRefused);
    }
    case ServerKind::Closed:
      return Deliver(in, RoomClosed{static_cast<rooms::CloseReason>(in.Byte())}, h, &H::OnClosed);
    case ServerKind::TimedOut:
      if (!in.Whole()) return false;
      h.OnTimedOut();
      return true;
  }
  // A kind not listed above ends here, with the handler not called.
  return false;
}

}  // namespace

Bytes HostRequest(const rooms::HostMessage& host) {
  Writer w(ClientKind::Host);
  // The seat count goes ahead of the seats, and each seat follows as its kind and then its name.
  w.Byte(host.boardSize).Byte(host.memory).Byte(host.watching).Byte(static_cast<int>(host.seats.size()));
  for (const rooms::SeatRequest& seat : host.seats) w.Byte(static_cast<int>(seat.kind)).Text(seat.name);
  return w.Take();
}

Bytes JoinRequest(const rooms::RoomCode& code, const std::string& name) {
  return Writer(ClientKind::Join).Raw(code).Text(name).Take();
}

Bytes RejoinRequest(const rooms::RoomCode& code, const rooms::Token& token) {
  return Writer(ClientKind::Rejoin).Raw(code).Raw(token).Take();
}

Bytes WatchRequest(const rooms::RoomCode& code) { return Writer(ClientKind::Watch).Raw(code).Take(); }

Bytes StartRequest() { return Writer(ClientKind::Start).Take(); }

Bytes PickRequest(int seat, int column, int row) {
  return Writer(ClientKind::Pick).Byte(seat).Byte(column).Byte(row).Take();
}

Bytes PassRequest(int seat) { return Writer(ClientKind::Pass).Byte(seat).Take(); }

Bytes SettleHoldRequest(int seat, rooms::HoldChoice choice) {
  return Writer(ClientKind::SettleHold).Byte(seat).Byte(static_cast<int>(choice)).Take();
}

Bytes SetWatchingRequest(bool on) { return Writer(ClientKind::SetWatching).Byte(on).Take(); }

// Calls the handler at most once, before returning. False means it was not called: the frame was
// empty, of an unknown kind, of the wrong length or held refused values.
bool ReadServerMessage(std::span<const std::uint8_t> frame, ServerMessageHandler& handler) {
  if (frame.empty()) return false;
  Reader in(frame);
  return Read(static_cast<ServerKind>(frame[0]), in, handler);
}

// Spaces and hyphens are skipped wherever they stand and small letters are raised, so "ab-c d" is
// read as ABCD. The text must end in a zero byte.
std::optional<rooms::RoomCode> ParseRoomCode(const char* typed) {
  rooms::RoomCode code{};
  int length = 0;
  for (; *typed; ++typed) {
    char c = *typed;
    if (c == ' ' || c == '-') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The length test also guards the write below: one character too many is refused before it
    // could land past the array.
    if (length == rooms::CodeLength || c == '\0' || !std::strchr(rooms::CodeAlphabet, c)) return std::nullopt;
    code[length++] = c;
  }
  if (length != rooms::CodeLength) return std::nullopt;
  return code;
}

}  // namespace online
