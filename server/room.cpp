// A room's people: the host's choices, who comes in and how, and the holds of the absent.
#include "server/room.h"

#include <algorithm>

#include "engine/computer_player.h"
#include "server/encode.h"
#include "server/player_name.h"

namespace rooms {
namespace {

Token NewToken(const RandomBytes& random) {
  Token token{};
  random(token);
  return token;
}

Digest DigestOf(const Token& token) { return Sha256(token); }

// Compares every byte whatever the first difference, so the time taken tells nothing.
bool SameDigest(const Digest& a, const Digest& b) {
  // Differing bits are gathered with OR, so a later equal byte cannot clear them.
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
  return difference == 0;
}

}  // namespace

// The constructor casts the memory and dereferences AcceptedName without looking, so choices must
// have passed here before a room is made of them.
std::optional<RefusalReason> Room::CheckChoices(const HostMessage& choices) {
  const int count = static_cast<int>(choices.seats.size());
  const bool boardOk = choices.boardSize == 4 || choices.boardSize == 6 || choices.boardSize == 8;
  const bool memoryOk = choices.memory <= static_cast<std::uint8_t>(ComputerMemory::Perfect);
  // The computer plays only in a game of two or more.
  const bool computerOk = count > 1 || (count == 1 && choices.seats[0].kind != SeatKind::Computer);
  if (!boardOk || !memoryOk || count < 1 || count > MaxPlayers || !computerOk)
    return RefusalReason::BadChoice;
  for (int seat = 0; seat < count; ++seat) {
    const SeatRequest& request = choices.seats[seat];
    // A remote seat's name is its player's to give.
    if (request.kind == SeatKind::Remote ? !request.name.empty() : !AcceptedName(request.name, seat))
      return RefusalReason::BadName;
  }
  return std::nullopt;
}

Room::Room(const RoomCode& code, const RoomCode& watchCode, const HostMessage& choices,
           ConnectionId host, RandomBytes random, Millis now, Outbox& out)
    : code_(code), watchCode_(watchCode), random_(std::move(random)), game_(StartingGame()),
      watching_(choices.watching) {
  game_.state.settings.boardSize = choices.boardSize;
  game_.state.settings.playerCount = static_cast<std::int16_t>(choices.seats.size());
  game_.computer.memory = static_cast<ComputerMemory>(choices.memory);
  const Token hostToken = NewToken(random_);
  // The host is pushed first and so has index 0, which the other methods take to mean the host.
  // Seats played at the host's screen point to it; remote and computer seats start at -1.
  participants_.push_back({DigestOf(hostToken), host, Presence::Present, 0, false});
  for (int seat = 0; seat < static_cast<int>(choices.seats.size()); ++seat) {
    const SeatRequest& request = choices.seats[seat];
    const bool remote = request.kind == SeatKind::Remote;
    seats_.push_back({request.kind, remote ? std::string() : *AcceptedName(request.name, seat),
                      request.kind == SeatKind::AtHost ? 0 : -1, false});
    game_.computer.playedByComputer[seat] = request.kind == SeatKind::Computer;
  }
  out.push_back({host, HostedMessage(code_, watchCode_, hostToken)});
  out.push_back({host, Snapshot(host, now)});
}

// Gives -1 for watchers and strangers, which OwnsSeat accepts and answers with false. A
// participant without a connection matches nothing.
int Room::ParticipantOf(ConnectionId connection) const {
  for (int p = 0; p < static_cast<int>(participants_.size()); ++p)
    if (participants_[p].connection == connection) return p;
  return -1;
}

// The seat's participant index alone does not prove ownership: a seat the computer plays or one
// passed over belongs to nobody, whatever index it still carries.
bool Room::OwnsSeat(int participant, int seat) const {
  return participant >= 0 && seat >= 0 && seat < static_cast<int>(seats_.size()) &&
         seats_[seat].participant == participant && seats_[seat].kind != SeatKind::Computer &&
         !seats_[seat].passedOver;
}

// The order matters: a seat passed over is reported so whoever had it, and computer and free seats
// must be settled before participants_ is indexed, since their participant may be -1.
Presence Room::PresenceOf(int seat) const {
  const Seat& s = seats_[seat];
  if (s.passedOver) return Presence::PassedOver;
  if (s.kind == SeatKind::Computer) return Presence::Present;
  if (s.participant < 0) return Presence::Free;
  return participants_[s.participant].presence;
}

// A computer seat may also have participant -1 but counts as filled; only remote seats wait for
// someone.
bool Room::SeatsFilled() const {
  return std::none_of(seats_.begin(), seats_.end(), [](const Seat& s) {
    return s.kind == SeatKind::Remote && s.participant < 0;
  });
}

std::optional<RefusalReason> Room::Join(ConnectionId from, const std::string& name, Millis now,
                                        Outbox& out) {
  const auto free = std::find_if(seats_.begin(), seats_.end(), [](const Seat& s) {
    return s.kind == SeatKind::Remote && s.participant < 0;
  });
  if (free == seats_.end()) return RefusalReason::RoomFull;
  const int seat = static_cast<int>(free - seats_.begin());
  // The seat is found before the name is checked because an empty name takes its default from it:
  // seat 2 gives Player3. Both refusals come before anything is changed.
  const std::optional<std::string> accepted = AcceptedName(name, seat);
  if (!accepted) return RefusalReason::BadName;
  const Token token = NewToken(random_);
  participants_.push_back({DigestOf(token), from, Presence::Present, 0, false});
  // Seats refer to participants by index, so a guest who left keeps an entry marked gone and a
  // newcomer is appended. With a host and one departed guest, the next gets index 2.
  free->participant = static_cast<int>(participants_.size()) - 1;
  free->name = *accepted;
  emptySince_.reset();
  changed_ = true;
  out.push_back({from, JoinedMessage(seat, token)});
  BroadcastSeat(seat, now, out);
  out.push_back({from, Snapshot(from, now)});
  return std::nullopt;
}

std::optional<RefusalReason> Room::Rejoin(ConnectionId from, const Token& token, Millis now,
                                          Outbox& out) {
  const Digest digest = DigestOf(token);
  const auto found = std::find_if(participants_.begin(), participants_.end(), [&](const Participant& p) {
    return !p.gone && SameDigest(p.tokenDigest, digest);
  });
  if (found == participants_.end()) return RefusalReason::NoSuchRoom;
  const int participant = static_cast<int>(found - participants_.begin());
  const bool host = participant == 0;
  bool seated = false;
  for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat) seated |= OwnsSeat(participant, seat);
  // A guest whose seat went to the computer or was passed over has nothing to return to. The host
  // may return without a seat, since settling holds and switching watching remain the host's.
  if (!host && !seated) return RefusalReason::SeatGivenAway;
  // The seat's newest page wins: an older one still open is told and let go.
  if (found->connection) out.push_back({*found->connection, ClosedMessage(CloseReason::RoomClosed), true});
  // Once this is replaced, the old connection belongs to no participant, so its later Disconnected
  // returns early instead of marking the player away.
  found->connection = from;
  // Also ends a hold that ran out but was not settled yet. holdEndsAt may keep its old value, as
  // Tick and NextDue look at it only for someone Away.
  found->presence = Presence::Present;
  emptySince_.reset();
  changed_ = true;
  for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat)
    if (OwnsSeat(participant, seat)) BroadcastSeat(seat, now, out);
  out.push_back({from, Snapshot(from, now)});
  return std::nullopt;
}

// changed_ stays as it is, because watchers are not part of the stored record.
std::optional<RefusalReason> Room::Watch(ConnectionId from, Millis now, Outbox& out) {
  if (!watching_) return RefusalReason::WatchingOff;
  if (static_cast<int>(watchers_.size()) >= MaxWatchers) return RefusalReason::RoomFull;
  watchers_.insert(from);
  emptySince_.reset();
  out.push_back({from, Snapshot(from, now)});
  return std::nullopt;
}

std::optional<RefusalReason> Room::SetWatching(ConnectionId from, bool on, Outbox& out) {
  if (ParticipantOf(from) != 0) return RefusalReason::NotHost;
  watching_ = on;
  if (!on) {
    for (ConnectionId watcher : watchers_) out.push_back({watcher, ClosedMessage(CloseReason::WatchingOff), true});
    // The host is connected while asking, so dropping the watchers cannot leave the room empty and
    // emptySince_ needs no update.
    watchers_.clear();
  }
  return std::nullopt;
}

void Room::Disconnected(ConnectionId connection, Millis now, Outbox& out) {
  if (watchers_.erase(connection) == 0) {
    const int participant = ParticipantOf(connection);
    // Reached for a connection that Rejoin replaced or SetWatching already let go.
    if (participant < 0) return;
    Participant& p = participants_[participant];
    p.connection.reset();
    changed_ = true;
    if (!started_ && participant != 0) {
      // A guest who leaves before the game frees the seat for someone else.
      p.gone = true;
      for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat) {
        if (seats_[seat].participant != participant) continue;
        // With -1 PresenceOf answers Free and Join can find the seat again.
        seats_[seat].participant = -1;
        seats_[seat].name.clear();
        BroadcastSeat(seat, now, out);
      }
    } else {
      p.presence = Presence::Away;
      // A player lost at 5'000 is held until 125'000. The host gets a hold before the game too,
      // while a guest's seat is freed at once.
      p.holdEndsAt = now + HoldMs;
      for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat)
        if (OwnsSeat(participant, seat)) BroadcastSeat(seat, now, out);
    }
  }
  // Starts the countdown to closing the room, for a departed watcher as for a player; Join, Rejoin
  // and Watch cancel it.
  if (Connections().empty()) emptySince_ = now;
}

// The host chooses for a guest's seat; nobody is left to choose for the host's own, so the
// computer takes them and the game goes on for the others.
void Room::EndHold(int participant, Millis now, Outbox& out) {
  // No longer Away, the participant is skipped by later Ticks, so a hold ends once. A guest's seat
  // then waits for SettleHold or for the player's return.
  participants_[participant].presence = Presence::HoldEnded;
  for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat) {
    if (!OwnsSeat(participant, seat)) continue;
    if (participant == 0) GiveSeatToComputer(seat, now, out);
    else BroadcastSeat(seat, now, out);
  }
}

std::optional<RefusalReason> Room::SettleHold(ConnectionId from, const SettleHoldMessage& m,
                                              Millis now, Outbox& out) {
  if (ParticipantOf(from) != 0) return RefusalReason::NotHost;
  // The range is checked first because PresenceOf indexes seats_ directly.
  if (m.seat >= seats_.size() || PresenceOf(m.seat) != Presence::HoldEnded)
    return RefusalReason::NoHoldToSettle;
  if (m.choice == HoldChoice::ComputerTakesSeat) GiveSeatToComputer(m.seat, now, out);
  else PassSeatOver(m.seat, now, out);
  return std::nullopt;
}

// Handles ended holds first, then the game's time-out, then the computer's move, and last whether
// the room has stood empty too long.
bool Room::Tick(Millis now, Outbox& out) {
  // Only what falls due changes a room between its messages.
  if (const auto due = NextDue(); due && *due <= now) changed_ = true;
  for (int p = 0; p < static_cast<int>(participants_.size()); ++p) {
    if (participants_[p].presence != Presence::Away || participants_[p].holdEndsAt > now) continue;
    if (p == 0 && !started_) {
      // A room whose host never came back before its game began has nothing to go on with.
      for (ConnectionId c : Connections()) out.push_back({c, ClosedMessage(CloseReason::RoomClosed), true});
      return false;
    }
    EndHold(p, now, out);
  }
  if (const auto at = TimeOutAt(); at && *at <= now) TimeOut(out);
  if (computerDueAt_ && *computerDueAt_ <= now) {
    // Cleared whether or not a pick follows, or NextDue would go on naming a moment already past.
    computerDueAt_.reset();
    // A due time alone does not prove that the game is running and the turn is a computer's, so
    // both are checked at the moment of the pick.
    if (InPlay() && IsComputerTurn(game_)) {
      const ChosenCell cell = ChooseComputerPick(game_);
      PlayPick(game_.state.currentPlayer, cell.column, cell.row, now, out);
    }
  }
  // A room empty since 10'000 closes at 130'000; nobody is connected then, so there is no one to
  // tell.
  return !(emptySince_ && *emptySince_ + HoldMs <= now);
}

// Must name each time Tick acts on, since Tick sets changed_ by it. With a computer's move at
// 3'000 and a hold ending at 125'000 it gives 3'000.
std::optional<Millis> Room::NextDue() const {
  std::optional<Millis> due = computerDueAt_;
  const auto earliest = [&](Millis at) { due = due ? std::min(*due, at) : at; };
  for (const Participant& p : participants_)
    if (p.presence == Presence::Away) earliest(p.holdEndsAt);
  if (emptySince_) earliest(*emptySince_ + HoldMs);
  if (const auto at = TimeOutAt()) earliest(*at);
  return due;
}

// People who are away or gone have no connection and are left out; an empty result is what
// Disconnected takes for an empty room.
std::vector<ConnectionId> Room::Connections() const {
  std::vector<ConnectionId> connections(watchers_.begin(), watchers_.end());
  for (const Participant& p : participants_)
    if (p.connection) connections.push_back(*p.connection);
  return connections;
}

void Room::Broadcast(const Bytes& bytes, Outbox& out) const {
  for (ConnectionId c : Connections()) out.push_back({c, bytes});
}

}  // namespace rooms
