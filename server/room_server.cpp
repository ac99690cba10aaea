/*
 * Takes frames from connections to the rooms they belong to, opens rooms, and drops them once
 * their Tick says they are done. Receive looks the sender up in roomOf_: a connection in a room
 * has its message handled there, and any other goes through Enter to host, join, rejoin or watch.
 * Answers gather in outbox_ until TakeOutbox hands them over. Whatever may move a room's next due
 * time is followed by Reschedule, which keeps dueOf_ and dueRooms_ in step. Entries in roomOf_ and
 * watchCodes_ must name a room in rooms_, because the lookups through them use at(), which throws
 * otherwise.
 */
#include "server/room_server.h"

#include <algorithm>
#include <utility>

#include "server/decode.h"
#include "server/encode.h"
#include "server/room_code.h"

namespace rooms {
namespace {

// The table follows the order of ClientMessage's alternatives, as index() picks the entry. A new
// alternative needs its kind at the same place here.
std::uint8_t KindOf(const ClientMessage& message) {
  static constexpr ClientKind kinds[] = {ClientKind::Host,  ClientKind::Join,       ClientKind::Rejoin,
                                         ClientKind::Watch, ClientKind::Start,      ClientKind::Pick,
                                         ClientKind::Pass,  ClientKind::SettleHold, ClientKind::SetWatching};
  return static_cast<std::uint8_t>(kinds[message.index()]);
}

}  // namespace

void RoomServer::Receive(ConnectionId from, const std::string& address,
                         std::span<const std::uint8_t> frame, Millis now) {
  const std::optional<ClientMessage> message = DecodeClientMessage(frame);
  if (!message) {
    // A frame that cannot be decoded is answered by closing the connection, with no bytes sent.
    // Closed then takes it out of its room as if it had hung up.
    outbox_.push_back({from, {}, true});
    Closed(from, now);
    return;
  }
  const auto in = roomOf_.find(from);
  if (in == roomOf_.end()) {
    Enter(from, address, *message, now);
  } else {
    const RoomCode code = in->second;
    if (const auto refusal = rooms_.at(code)->Handle(from, *message, now, outbox_))
      Refuse(from, KindOf(*message), *refusal);
    Reschedule(code);
  }
  // Looked up again because Enter may just have put the connection in a room. One that was refused
  // entry is still in none and has nothing to keep.
  if (const auto now_in = roomOf_.find(from); now_in != roomOf_.end()) Keep(now_in->second, now);
  WriteKept();
  Settle();
}

// Finds the room by the code in the message and files the connection under it if the room lets it
// in. Messages without a code, such as a pick, make sense only inside a room and are refused.
void RoomServer::Enter(ConnectionId from, const std::string& address, const ClientMessage& message,
                       Millis now) {
  const std::uint8_t kind = KindOf(message);
  if (const auto* host = std::get_if<HostMessage>(&message)) return Host(from, *host, now);
  const RoomCode* code = nullptr;
  if (const auto* m = std::get_if<JoinMessage>(&message)) code = &m->code;
  if (const auto* m = std::get_if<RejoinMessage>(&message)) code = &m->code;
  if (const auto* m = std::get_if<WatchMessage>(&message)) code = &m->code;
  if (!code) return Refuse(from, kind, RefusalReason::NotInRoom);
  // Asked before the room is looked up, so during the block a right code gets the same refusal as
  // a wrong one.
  if (TooManyFailures(address, now)) return Refuse(from, kind, RefusalReason::TooManyTries);

  const bool watching = std::holds_alternative<WatchMessage>(message);
  Room* room = FindRoom(*code, watching, now);
  // Stands as the answer when no room is found; otherwise the room's own answer replaces it.
  std::optional<RefusalReason> refusal = RefusalReason::NoSuchRoom;
  if (room) {
    if (const auto* m = std::get_if<JoinMessage>(&message)) refusal = room->Join(from, m->name, now, outbox_);
    if (const auto* m = std::get_if<RejoinMessage>(&message)) refusal = room->Rejoin(from, m->token, now, outbox_);
    if (watching) refusal = room->Watch(from, now, outbox_);
    Reschedule(room->Code());
  }
  if (!refusal) {
    // Filed under the room's own code, not the one typed: a watcher typed the watch code, and
    // rooms_ is not keyed by that.
    roomOf_[from] = room->Code();
    return;
  }
  // A code or token that opens nothing counts against the address; a full room does not.
  if (*refusal == RefusalReason::NoSuchRoom) NoteFailure(address, now);
  Refuse(from, kind, *refusal);
}

void RoomServer::Host(ConnectionId from, const HostMessage& m, Millis now) {
  const auto kind = static_cast<std::uint8_t>(ClientKind::Host);
  if (rooms_.size() >= MaxRooms) return Refuse(from, kind, RefusalReason::ServerFull);
  if (const auto refusal = Room::CheckChoices(m)) return Refuse(from, kind, *refusal);
  RoomCode code{}, watchCode{};
  do code = NewRoomCode(random_);
  while (CodeTaken(code));
  // The new code is not in rooms_ yet, so the watch code has to be compared with it directly.
  do watchCode = NewRoomCode(random_);
  while (watchCode == code || CodeTaken(watchCode));
  rooms_[code] = std::make_unique<Room>(code, watchCode, m, from, random_, now, outbox_);
  watchCodes_[watchCode] = code;
  roomOf_[from] = code;
  Reschedule(code);
}

// The two kinds of code are looked up apart, so a watch code cannot be used to join, nor a room's
// code to watch. Only a room's code missing from rooms_ goes on to TakeOver.
Room* RoomServer::FindRoom(const RoomCode& typed, bool watchCode, Millis now) {
  const std::optional<RoomCode> code = NormalisedCode(typed);
  if (!code) return nullptr;
  if (watchCode) {
    const auto found = watchCodes_.find(*code);
    return found == watchCodes_.end() ? nullptr : rooms_.at(found->second).get();
  }
  const auto found = rooms_.find(*code);
  return found == rooms_.end() ? TakeOver(*code, now) : found->second.get();
}

// The window runs from its first failure and is not moved by later ones. Once it has lasted
// FailedJoinWindowMs it is dropped here, and the address starts again from none.
bool RoomServer::TooManyFailures(const std::string& address, Millis now) {
  const auto found = failures_.find(address);
  if (found == failures_.end()) return false;
  if (now - found->second.windowStart >= FailedJoinWindowMs) {
    failures_.erase(found);
    return false;
  }
  return found->second.count >= MaxFailedJoins;
}

void RoomServer::NoteFailure(const std::string& address, Millis now) {
  // An entry already there keeps its windowStart and only its count grows. Enter has called
  // TooManyFailures first, so an expired window is gone by now.
  Failures& f = failures_.try_emplace(address, Failures{now, 0}).first->second;
  ++f.count;
}

void RoomServer::Refuse(ConnectionId to, std::uint8_t kind, RefusalReason reason) {
  outbox_.push_back({to, RefusedMessage(kind, reason)});
}

void RoomServer::Closed(ConnectionId connection, Millis now) {
  const auto in = roomOf_.find(connection);
  if (in == roomOf_.end()) return;
  // Copied, because the erase on the next line destroys the entry that it comes from.
  const RoomCode code = in->second;
  roomOf_.erase(in);
  rooms_.at(code)->Disconnected(connection, now, outbox_);
  Reschedule(code);
  Keep(code, now);
  WriteKept();
}

// Only the rooms with something due by now: any other room's Tick does nothing.
void RoomServer::Tick(Millis now) {
  // The due codes are copied out first, since Reschedule and Unschedule change dueRooms_ while the
  // rooms are ticked. The set is in order of time, so the search stops at the first later one.
  std::vector<RoomCode> due;
  for (auto it = dueRooms_.begin(); it != dueRooms_.end() && it->first <= now; ++it) due.push_back(it->second);
  for (const RoomCode& code : due) {
    const auto it = rooms_.find(code);
    if (it->second->Tick(now, outbox_)) {
      Reschedule(code);
      Keep(code, now);
      continue;
    }
    // The room is finished. Its connections and watch code are read from it to clear the other
    // tables, so it has to be erased last.
    Unkeep(it->first);
    for (ConnectionId c : it->second->Connections()) roomOf_.erase(c);
    watchCodes_.erase(it->second->WatchCode());
    Unschedule(code);
    rooms_.erase(it);
  }
  // Old windows of failed joins are forgotten, so the table holds only the last minute's.
  std::erase_if(failures_, [&](const auto& entry) { return now - entry.second.windowStart >= FailedJoinWindowMs; });
  WriteKept();
  Settle();
}

std::optional<Millis> RoomServer::NextDue() const {
  if (dueRooms_.empty()) return std::nullopt;
  return dueRooms_.begin()->first;
}

// Files the room under its next due time, or under none. With 5000 filed and 7000 now due, the
// pair for 5000 is removed before the one for 7000 goes in, so a room has at most one entry.
void RoomServer::Reschedule(const RoomCode& code) {
  const std::optional<Millis> at = rooms_.at(code)->NextDue();
  const auto filed = dueOf_.find(code);
  if (at && filed != dueOf_.end() && filed->second == *at) return;
  Unschedule(code);
  if (!at) return;
  dueOf_.emplace(code, *at);
  dueRooms_.emplace(*at, code);
}

void RoomServer::Unschedule(const RoomCode& code) {
  const auto found = dueOf_.find(code);
  if (found == dueOf_.end()) return;
  // The set is keyed by time and code together, so the old time from dueOf_ is needed to find the
  // entry.
  dueRooms_.erase({found->second, code});
  dueOf_.erase(found);
}

// Connections that a message in the outbox closes leave roomOf_ here. The messages themselves stay
// for TakeOutbox.
void RoomServer::Settle() {
  for (const Outgoing& o : outbox_) {
    if (!o.close) continue;
    const auto in = roomOf_.find(o.to);
    if (in == roomOf_.end()) continue;
    roomOf_.erase(in);
  }
}

// Leaves an empty outbox behind, so no message is handed out twice.
Outbox RoomServer::TakeOutbox() { return std::exchange(outbox_, {}); }

// Looks only in rooms_, without FindRoom's TakeOver, so that asking changes nothing.
const Room* RoomServer::RoomForTesting(const RoomCode& code) const {
  const auto found = rooms_.find(code);
  return found == rooms_.end() ? nullptr : found->second.get();
}

const Room* RoomServer::RoomOfConnectionForTesting(ConnectionId connection) const {
  const auto in = roomOf_.find(connection);
  return in == roomOf_.end() ? nullptr : RoomForTesting(in->second);
}

}  // namespace rooms
