// What a room tells its screens about itself: a seat, or the whole room as it stands (to a
// screen that comes in, and to all at a deal). Only the faces of tiles face up are in it.
#include "server/encode.h"
#include "server/room.h"

namespace rooms {
namespace {

CellView ViewOf(CellState state) {
  switch (state) {
    case CellState::HiddenUnseen: return CellView::FaceDown;
    case CellState::HiddenSeen: return CellView::FaceDownSeen;
    case CellState::OpenNew:
    case CellState::OpenSeen: return CellView::Open;
    case CellState::Matched: break;
  }
  return CellView::Matched;
}

}  // namespace

Bytes Room::SeatMessage(int seat, Millis now) const {
  const Seat& s = seats_[seat];
  const Presence presence = PresenceOf(seat);
  Millis left = 0;
  if (presence == Presence::Away) left = (participants_[s.participant].holdEndsAt - now + 999) / 1000;
  return Writer(ServerKind::Seat)
      .Byte(seat).Byte(static_cast<int>(s.kind)).Byte(static_cast<int>(presence))
      .U16(static_cast<int>(std::max<Millis>(left, 0))).Text(s.name)
      .Take();
}

void Room::BroadcastSeat(int seat, Millis now, Outbox& out) const { Broadcast(SeatMessage(seat, now), out); }

Bytes Room::Snapshot(ConnectionId to, Millis now) const {
  const GameState& state = game_.state;
  const int participant = ParticipantOf(to);
  int mySeats = 0;
  for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat)
    if (OwnsSeat(participant, seat)) mySeats |= 1 << seat;
  const ScreenRole role =
      participant == 0 ? ScreenRole::Host : participant > 0 ? ScreenRole::Guest : ScreenRole::Watcher;
  Writer w(ServerKind::Room);
  w.Byte(static_cast<int>(role)).Byte(mySeats).Byte(state.settings.boardSize)
      .Byte(static_cast<int>(game_.computer.memory)).Byte(watching_).Byte(started_)
      .Byte(static_cast<int>(state.phase)).Byte(state.currentPlayer).Byte(state.firstPickPending)
      .Byte(state.firstPickColumn).Byte(state.firstPickRow).U16(ElapsedSeconds(now))
      .Byte(static_cast<int>(seats_.size()));
  for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat) {
    const Bytes one = SeatMessage(seat, now);
    // The seat as its own message tells it, less the kind and the seat's number.
    w.Raw(std::span<const std::uint8_t>(one).subspan(2, 4));
    w.Byte(state.players[seat].pairs).U16(state.players[seat].lapses).Text(seats_[seat].name);
  }
  if (!started_) return w.Take();
  const int side = CellsPerSide(state);
  for (int column = 0; column < side; ++column) {
    for (int row = 0; row < side; ++row) {
      const CellView view = ViewOf(state.cellState[column][row]);
      w.Byte(static_cast<int>(view));
      if (view == CellView::Open || view == CellView::Matched) w.Byte(state.cellFace[column][row]);
    }
  }
  return w.Take();
}

void Room::SendSnapshotToAll(Millis now, Outbox& out) const {
  for (ConnectionId c : Connections()) out.push_back({c, Snapshot(c, now)});
}

}  // namespace rooms
