// The room server's messages as the game's screen writes and reads them (server/PROTOCOL.md):
// what it sends, as bytes, and what it is told, as values. A message that does not read whole
// is nothing (the screen ignores it): the server is trusted no further than its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <array>

#include "protocol/rooms.h"

namespace online {

using rooms::Bytes;

// --- What a screen sends -------------------------------------------------------------------
Bytes HostRequest(const rooms::HostMessage& host);
Bytes JoinRequest(const rooms::RoomCode& code, const std::string& name);
Bytes RejoinRequest(const rooms::RoomCode& code, const rooms::Token& token);
Bytes WatchRequest(const rooms::RoomCode& code);
Bytes StartRequest();
Bytes PickRequest(int seat, int column, int row);
Bytes PassRequest(int seat);
Bytes SettleHoldRequest(int seat, rooms::HoldChoice choice);
Bytes SetWatchingRequest(bool on);

// --- What it is told -----------------------------------------------------------------------
// Up to N values in place: a room has at most 6 seats and 64 cells, and the page carries no
// growing container's code for them.
template <typename T, int N>
class Few {
 public:
  void push_back(const T& value) {
    if (count_ < N) items_[count_++] = value;
  }
  std::size_t size() const { return static_cast<std::size_t>(count_); }
  bool empty() const { return count_ == 0; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + count_; }

 private:
  std::array<T, N> items_{};
  int count_ = 0;
};

struct SeatView {
  rooms::SeatKind kind = rooms::SeatKind::Remote;
  rooms::Presence presence = rooms::Presence::Free;
  int holdSecondsLeft = 0;
  int pairs = 0, lapses = 0;  // in a Room message only
  char name[15] = {};         // Windows-1252, 14 characters at most
};

struct CellSeen {
  rooms::CellView view = rooms::CellView::FaceDown;
  int face = -1;  // only for a tile face up
};

struct RoomView {
  rooms::ScreenRole role = rooms::ScreenRole::Watcher;
  unsigned ownSeats = 0;  // bit n for seat n
  int boardSize = 4, memory = 1;
  bool watching = false, started = false;
  int phase = 0;  // as GamePhase
  int currentPlayer = -1;
  bool firstPickPending = true;
  int firstPickColumn = -1, firstPickRow = -1;
  int elapsedSeconds = 0;
  Few<SeatView, 6> seats;
  Few<CellSeen, 64> cells;  // down each column from the left; empty before the first deal
};

struct Hosted {
  rooms::RoomCode code, watchCode;
  rooms::Token token;
};
struct Joined {
  int seat;
  rooms::Token token;
};
struct Turned {
  int seat, column, row, face, pickKind, nextPlayer;
  bool gameOver;
  int lapses;
};
struct Passed {
  int seat, nextPlayer, lapses;
};
struct SeatChanged {
  int seat;
  SeatView view;
};
struct TurnMoved {
  int currentPlayer;
};
struct RefusedRequest {
  int kind;
  rooms::RefusalReason reason;
};
struct RoomClosed {
  rooms::CloseReason reason;
};
struct TimedOut {};

// What a screen does with each of the server's messages. A handler's calls are the messages
// in the order they came; a message that does not read whole calls nothing.
class ServerMessageHandler {
 public:
  virtual ~ServerMessageHandler() = default;
  virtual void OnHosted(const Hosted&) {}
  virtual void OnJoined(const Joined&) {}
  virtual void OnRoom(const RoomView&) {}
  virtual void OnTurned(const Turned&) {}
  virtual void OnPassed(const Passed&) {}
  virtual void OnSeat(const SeatChanged&) {}
  virtual void OnTurn(const TurnMoved&) {}
  virtual void OnRefused(const RefusedRequest&) {}
  virtual void OnClosed(const RoomClosed&) {}
  virtual void OnTimedOut() {}
};

// True when the frame read whole and its message went to the handler.
bool ReadServerMessage(std::span<const std::uint8_t> frame, ServerMessageHandler& handler);

// A code as a player types it: six symbols of the rooms' alphabet in either case, spaces and
// dashes around and between them ignored; nothing for anything else.
std::optional<rooms::RoomCode> ParseRoomCode(const char* typed);

}  // namespace online
