// One room: its seats and the people behind them, the watchers, and its own game played by the
// engine's rules. It acts only on messages the decoder accepted and on the time it is given,
// and says what each screen is to be told into an outbox; it knows no sockets and no clock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "server/protocol.h"
#include "server/secrets.h"
#include "server/sha256.h"

namespace rooms {

using ConnectionId = std::uint64_t;
using Millis = std::int64_t;

struct Outgoing {
  ConnectionId to;
  Bytes bytes;  // empty with close: just close it
  bool close = false;
};
using Outbox = std::vector<Outgoing>;

// How long an absent player's seat is kept, and how long an empty room stays.
inline constexpr Millis HoldMs = 120'000;
inline constexpr int MaxWatchers = 64;

class Room {
 public:
  // The host's choices, already checked (CheckChoices); the host's connection gets Hosted.
  Room(const RoomCode& code, const RoomCode& watchCode, const HostMessage& choices,
       ConnectionId host, RandomBytes random, Millis now, Outbox& out);

  // Why the room cannot be made as chosen, if it cannot: a board, memory or seats the game
  // does not have, or a name that is not one.
  static std::optional<RefusalReason> CheckChoices(const HostMessage& choices);

  // A connection that is not yet in the room asks to come in. A refusal is returned (and
  // nothing sent); without one the connection is in.
  std::optional<RefusalReason> Join(ConnectionId from, const std::string& name, Millis now, Outbox& out);
  std::optional<RefusalReason> Rejoin(ConnectionId from, const Token& token, Millis now, Outbox& out);
  std::optional<RefusalReason> Watch(ConnectionId from, Millis now, Outbox& out);

  // A message from a connection in the room; a refusal is returned and nothing changed.
  std::optional<RefusalReason> Handle(ConnectionId from, const ClientMessage& message, Millis now,
                                      Outbox& out);

  // The connection is gone: a seat's player is held for HoldMs.
  void Disconnected(ConnectionId connection, Millis now, Outbox& out);

  // What is due by now: holds that run out, the computer's moves. Returns false once the room
  // is to close (every connection detached and told).
  bool Tick(Millis now, Outbox& out);

  // The next moment Tick has something to do, if any.
  std::optional<Millis> NextDue() const;

  // The connections in the room (seated people and watchers).
  std::vector<ConnectionId> Connections() const;

  // The room as the store keeps it (room_record.cpp): all but its connections and watchers,
  // the tokens only as digests, each time as what is left of it at now.
  Bytes Record(Millis now) const;
  // The room a record keeps, as a server started at now resumes it: nobody is connected yet,
  // so each seat whose player was here is held HoldMs from now and a hold already running goes
  // on with the time it had left. Nothing, and why in why, for a record that is damaged.
  static std::unique_ptr<Room> FromRecord(std::span<const std::uint8_t> record, RandomBytes random, Millis now,
                                          std::string& why);
  // Whether anything the store keeps changed since the last call.
  bool TakeChanged() { return std::exchange(changed_, false); }

  const RoomCode& Code() const { return code_; }
  const RoomCode& WatchCode() const { return watchCode_; }
  const Game& GameForTesting() const { return game_; }

 private:
  explicit Room(RandomBytes random);  // an empty room for FromRecord to fill
  bool ReadRecord(std::span<const std::uint8_t> record, Millis now, std::string& why);

  struct Participant {
    Digest tokenDigest;  // the token itself is sent once and kept nowhere
    std::optional<ConnectionId> connection;
    Presence presence;  // Present, Away or HoldEnded
    Millis holdEndsAt;
    bool gone;  // left the lobby: its token no longer opens anything
  };
  struct Seat {
    SeatKind kind;
    std::string name;
    int participant;  // -1: nobody (a free remote seat, the computer)
    bool passedOver;
  };

  int ParticipantOf(ConnectionId connection) const;
  bool OwnsSeat(int participant, int seat) const;
  Presence PresenceOf(int seat) const;
  bool SeatsFilled() const;
  bool InPlay() const;
  bool Started() const { return started_; }

  std::optional<RefusalReason> HandleInRoom(ConnectionId from, const ClientMessage& message, Millis now,
                                            Outbox& out);
  std::optional<RefusalReason> StartGame(ConnectionId from, Millis now, Outbox& out);
  std::optional<RefusalReason> Pick(ConnectionId from, const PickMessage& m, Millis now, Outbox& out);
  std::optional<RefusalReason> Pass(ConnectionId from, const PassMessage& m, Millis now, Outbox& out);
  std::optional<RefusalReason> SettleHold(ConnectionId from, const SettleHoldMessage& m, Millis now,
                                          Outbox& out);
  std::optional<RefusalReason> SetWatching(ConnectionId from, bool on, Outbox& out);

  void Deal();
  void PlayPick(int seat, int column, int row, Millis now, Outbox& out);
  void EndHold(int participant, Millis now, Outbox& out);
  void GiveSeatToComputer(int seat, Millis now, Outbox& out);
  void PassSeatOver(int seat, Millis now, Outbox& out);
  void SkipPassedOverSeats(Outbox& out);
  void ScheduleComputer(Millis now, Millis shownMs);
  int ElapsedSeconds(Millis now) const;
  std::optional<Millis> TimeOutAt() const;
  void TimeOut(Outbox& out);

  void Broadcast(const Bytes& bytes, Outbox& out) const;
  void BroadcastSeat(int seat, Millis now, Outbox& out) const;
  Bytes SeatMessage(int seat, Millis now) const;
  Bytes Snapshot(ConnectionId to, Millis now) const;
  void SendSnapshotToAll(Millis now, Outbox& out) const;

  RoomCode code_;
  RoomCode watchCode_;
  RandomBytes random_;
  Game game_;
  std::vector<Seat> seats_;
  std::vector<Participant> participants_;  // the host first
  std::set<ConnectionId> watchers_;
  bool watching_;
  bool started_ = false;
  std::optional<Millis> runningSince_;
  std::optional<Millis> computerDueAt_;
  std::optional<Millis> emptySince_;
  bool changed_ = true;
};

}  // namespace rooms
