/*
 * Keeps room records in one Redis hash and their holders' names in another, over a single blocking
 * hiredis connection. ReadAll lists the codes and passes each through Claim, which takes the room
 * over before reading its record. Write sends its changes as one pipelined transaction. Pipelined
 * commands and single ones share the connection, so the replies to a batch must be read to the end
 * before another command is sent. The codes this server took or wrote gather in held_, which
 * Release uses to let them go.
 */
#include "server/redis_room_store.h"

#include <hiredis/hiredis.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rooms {
namespace {

constexpr const char* RoomsKey = "bemaze:rooms";
constexpr const char* HoldersKey = "bemaze:holders";

struct ReplyFree {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// One command of binary-safe arguments.
Reply Command(redisContext* redis, const std::vector<std::string_view>& arguments) {
  // The lengths travel beside the pointers because a record may contain zero bytes, and a
  // string_view need not end in one.
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (std::string_view a : arguments) argv.push_back(a.data()), lengths.push_back(a.size());
  return Reply(static_cast<redisReply*>(
      redisCommandArgv(redis, static_cast<int>(argv.size()), argv.data(), lengths.data())));
}
// Queues a command without waiting. hiredis copies the arguments into its output buffer, so they
// need to live only until this returns; the matching reply is fetched later with Next.
void Append(redisContext* redis, const std::vector<std::string_view>& arguments) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (std::string_view a : arguments) argv.push_back(a.data()), lengths.push_back(a.size());
  redisAppendCommandArgv(redis, static_cast<int>(argv.size()), argv.data(), lengths.data());
}
// Null means that the connection failed. An error answered by Redis is still a reply, so callers
// look at its type as well.
Reply Next(redisContext* redis) {
  void* reply = nullptr;
  if (redisGetReply(redis, &reply) != REDIS_OK) return nullptr;
  return Reply(static_cast<redisReply*>(reply));
}
std::string_view Of(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace

RedisRoomStore::RedisRoomStore(const std::string& host, int port, std::string name)
    : where_(host + ":" + std::to_string(port)), name_(std::move(name)) {
  // The five seconds bound the connecting alone, not the commands that follow.
  redis_ = redisConnectWithTimeout(host.c_str(), port, timeval{5, 0});
  if (!redis_ || redis_->err) {
    const std::string why = redis_ ? redis_->errstr : "out of memory";
    // The destructor does not run when a constructor throws, so the context is freed here, after
    // its error text has been copied. redisFree accepts null.
    redisFree(redis_);
    throw std::runtime_error("the room store redis " + where_ + ": " + why);
  }
  if (const char* password = std::getenv("BEMAZE_REDIS_PASSWORD")) {
    const Reply reply = Command(redis_, {"AUTH", password});
    if (!reply || reply->type == REDIS_REPLY_ERROR) {
      const std::string why = reply ? reply->str : redis_->errstr;
      redisFree(redis_);
      throw std::runtime_error("the room store redis " + where_ + ": " + why);
    }
  }
}

RedisRoomStore::~RedisRoomStore() { redisFree(redis_); }

void RedisRoomStore::Say(const std::string& what) {
  std::fprintf(stderr, "bemaze-rooms: the room store redis %s: %s: %s\n", where_.c_str(), what.c_str(),
               redis_->err ? redis_->errstr : "refused");
}

// A batch is one MULTI ... EXEC: Redis applies it whole or not at all.
bool RedisRoomStore::Write(const std::vector<StoredRoom>& rooms, const std::vector<std::string>& removed) {
  if (rooms.empty() && removed.empty()) return true;
  Append(redis_, {"MULTI"});
  for (const StoredRoom& room : rooms) {
    Append(redis_, {"HSET", RoomsKey, room.code, Of(room.record)});
    Append(redis_, {"HSET", HoldersKey, room.code, name_});
    held_.insert(room.code);
  }
  for (const std::string& code : removed) {
    Append(redis_, {"HDEL", RoomsKey, code});
    Append(redis_, {"HDEL", HoldersKey, code});
    held_.erase(code);
  }
  Append(redis_, {"EXEC"});
  // One reply for MULTI and one for each queued command: two rooms written and one removed give 1
  // + 2 * 3 = 7. EXEC's own is read after them.
  const std::size_t queued = 1 + 2 * (rooms.size() + removed.size());
  bool ok = true;
  // Goes on reading after an error reply, or the rest of the batch would be taken for the answers
  // to later commands.
  for (std::size_t i = 0; i < queued; ++i) {
    const Reply reply = Next(redis_);
    ok = ok && reply && reply->type != REDIS_REPLY_ERROR;
  }
  const Reply done = Next(redis_);
  ok = ok && done && done->type == REDIS_REPLY_ARRAY;
  if (!ok) Say("writing the rooms");
  return ok;
}

// HSETNX sets the name only where none stands, in one step, so of two servers asking at once just
// one gets 1. On 0 the room may still be ours, as after a crash, and the name stored there
// decides.
bool RedisRoomStore::TakeOver(const std::string& code) {
  const Reply set = Command(redis_, {"HSETNX", HoldersKey, code, name_});
  if (!set || set->type != REDIS_REPLY_INTEGER) return false;
  if (set->integer == 0) {
    const Reply holder = Command(redis_, {"HGET", HoldersKey, code});
    if (!holder || holder->type != REDIS_REPLY_STRING || std::string_view(holder->str, holder->len) != name_)
      return false;
  }
  held_.insert(code);
  return true;
}

std::vector<StoredRoom> RedisRoomStore::ReadAll() {
  std::vector<StoredRoom> rooms;
  const Reply all = Command(redis_, {"HKEYS", RoomsKey});
  if (!all || all->type != REDIS_REPLY_ARRAY) {
    Say("reading the rooms");
    return rooms;
  }
  for (std::size_t i = 0; i < all->elements; ++i) {
    const std::string code(all->element[i]->str, all->element[i]->len);
    // Rooms held by another server yield nothing here and are left out.
    if (std::optional<Bytes> record = Claim(code)) rooms.push_back({code, std::move(*record)});
  }
  return rooms;
}

// Only a room that is there is taken over, so codes typed at random leave nothing behind; the
// record is read once it is this server's, when nobody else writes it.
std::optional<Bytes> RedisRoomStore::Claim(const std::string& code) {
  const Reply there = Command(redis_, {"HEXISTS", RoomsKey, code});
  if (!there || there->type != REDIS_REPLY_INTEGER || there->integer != 1 || !TakeOver(code)) return std::nullopt;
  const Reply record = Command(redis_, {"HGET", RoomsKey, code});
  if (!record || record->type != REDIS_REPLY_STRING) return std::nullopt;
  return Bytes(record->str, record->str + record->len);
}

void RedisRoomStore::Release() {
  // Only the holder entries go; the records stay, so another server can claim the rooms.
  for (const std::string& code : held_) Append(redis_, {"HDEL", HoldersKey, code});
  for (std::size_t i = 0; i < held_.size(); ++i) Next(redis_);
  held_.clear();
}

}  // namespace rooms
