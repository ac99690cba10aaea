// A room as the store keeps it, and back. The record holds what a server started again needs to
// go on with the room where it was: the seats, the people behind them (their tokens as digests
// only), the host's choices and the whole game with its deal's generator and what the computer's
// players remember. Times are kept as what is left of them, since the clock the rooms are given
// starts again with the server. A SHA-256 of the record closes it: a record damaged on disk or
// cut short is refused, and one that reads whole is checked field by field against what the
// rules can play on, so no record can lead the server out of its arrays.
#include <cstring>

#include "engine/game_state.h"
#include "server/player_name.h"
#include "server/room.h"
#include "server/room_code.h"

namespace rooms {
namespace {

// ReadRecord refuses a record with any other number here. A change to the order or width of the
// fields needs a new number, or bytes of the old layout would be read into the wrong fields.
constexpr std::uint8_t RecordVersion = 1;
// Stands for a time that is not set: a clock not running or no computer move due. It lies below 0
// so that a span of 0 keeps its own meaning.
constexpr std::int64_t None = -1;

// Collects the fields as plain bytes with no names or marks between them, so the reader must ask
// for the same fields in the same order and widths.
class RecordWriter {
 public:
  // Keeps the low 8 bits only, so a seat's participant of -1 goes out as 255 and the reader has to
  // restore the sign.
  void U8(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  // A negative value goes out as its 16-bit two's complement: -1 becomes the bytes FF FF, which
  // the reader's I16 turns back into -1.
  void I16(int value) { Unsigned(static_cast<std::uint16_t>(value), 2); }
  void U32(std::uint32_t value) { Unsigned(value, 4); }
  void I64(std::int64_t value) { Unsigned(static_cast<std::uint64_t>(value), 8); }
  // Writes one byte for each element and no count. The reader's Raw takes the count from the array
  // it fills, so both sides must use arrays of one size.
  template <typename Array>
  void Raw(const Array& array) {
    for (auto value : array) U8(static_cast<std::uint8_t>(value));
  }
  // The length goes first in a single byte, so a text can have at most 255 bytes to come back
  // whole.
  void Text(const std::string& text) {
    U8(static_cast<int>(text.size()));
    Raw(text);
  }
  // The digest is taken before it is appended, so it covers every field but not itself. The bytes
  // are moved out, which makes this the writer's last call.
  Bytes Sealed() {
    const Digest digest = Sha256(bytes_);
    Raw(digest);
    return std::move(bytes_);
  }

 private:
  // Puts the low byte first whatever the machine's own order: 0x0102 in two bytes is written as 02
  // 01.
  void Unsigned(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) U8(static_cast<int>((value >> (8 * i)) & 0xFF));
  }
  Bytes bytes_;
};

// Reads the record's fields in order; once a read falls short every later one gives 0 and ok
// stays false.
class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int U8() { return static_cast<int>(Unsigned(1)); }
  // The cast to 16 bits signed brings negatives back: the bytes FF FF are read as 65535 and become
  // -1.
  int I16() { return static_cast<std::int16_t>(Unsigned(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
  std::int64_t I64() { return static_cast<std::int64_t>(Unsigned(8)); }
  template <typename Array>
  void Raw(Array& array) {
    const std::size_t count = std::size(array);
    // at_ never passes the end, so this subtraction cannot wrap. When too few bytes are left the
    // array stays as it was, and at_ moves to the end so that later reads fail too.
    if (bytes_.size() - at_ < count) {
      ok_ = false;
      at_ = bytes_.size();
      return;
    }
    for (std::size_t i = 0; i < count; ++i) array[i] = static_cast<std::remove_reference_t<decltype(array[i])>>(bytes_[at_ + i]);
    at_ += count;
  }
  // Needs no check of its own. With a length of 5 and only 2 bytes left, the text gets those 2 and
  // then three zeros, and ok() turns false.
  std::string Text() {
    std::string text(static_cast<std::size_t>(U8()), '\0');
    for (char& c : text) c = static_cast<char>(U8());
    return text;
  }
  bool ok() const { return ok_; }
  // Also true after a read that fell short, since that moves at_ to the end; it proves a full read
  // only together with ok().
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::uint64_t Unsigned(int count) {
    if (bytes_.size() - at_ < static_cast<std::size_t>(count)) {
      ok_ = false;
      at_ = bytes_.size();
      return 0;
    }
    std::uint64_t value = 0;
    // Widened to 64 bits before the shift, as a shift in int could not reach the upper bytes of an
    // I64. The bytes 02 01 give 2 + 1 * 256 = 258.
    for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += count;
    return value;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Both ends are included. The wide type lets 16-bit fields and 64-bit times be compared without
// being cut down first.
bool InRange(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

// ReadGame must mirror this field for field. The boards, names and players are written as whole
// arrays, used or not, so a small board takes as many cells as a large one.
void WriteGame(RecordWriter& w, const Game& game) {
  const GameState& s = game.state;
  w.I16(s.settings.boardSize), w.I16(s.settings.playerCount), w.I16(s.settings.sound);
  for (const auto& name : s.settings.playerNames) w.Raw(name);
  w.I16(s.currentPlayer), w.I16(static_cast<int>(s.phase)), w.I16(s.firstPickPending);
  w.I16(s.firstPickColumn), w.I16(s.firstPickRow), w.I16(s.matchedPairs), w.I16(s.pendingLapses);
  w.I16(s.elapsedSeconds);
  for (const PlayerStats& p : s.players) w.I16(p.pairs), w.I16(p.lapses);
  for (const auto& column : s.cellState)
    for (CellState cell : column) w.I16(static_cast<int>(cell));
  for (const auto& column : s.cellFace)
    for (FaceId face : column) w.I16(face);
  for (FaceId face : s.facePool) w.I16(face);
  w.U32(game.dealRandom);
  for (bool computer : game.computer.playedByComputer) w.U8(computer);
  w.I16(static_cast<int>(game.computer.memory));
  for (const TileMemory& memory : game.computerPlayers.memories) {
    // The count goes ahead of the sightings because only those in use are written, unlike the
    // fixed arrays above.
    w.U8(memory.count);
    for (int i = 0; i < memory.count; ++i)
      w.I16(memory.sightings[i].column), w.I16(memory.sightings[i].row), w.I16(memory.sightings[i].face);
  }
  w.U32(game.computerPlayers.chances);
}

// The game as the record has it, or why not: every value the rules index with or switch on
// is one they can take.
std::string ReadGame(RecordReader& r, Game& game, int seatCount) {
  // Fields are set in the game as they are read, so after a fault it is left half filled and the
  // caller has to drop it. An empty string means that the game was read.
  GameState& s = game.state;
  s.settings.boardSize = static_cast<std::int16_t>(r.I16());
  s.settings.playerCount = static_cast<std::int16_t>(r.I16());
  s.settings.sound = static_cast<std::int16_t>(r.I16());
  for (auto& name : s.settings.playerNames) r.Raw(name);
  const int board = s.settings.boardSize;
  // Settled before anything else because the later limits, such as PairCount(board) and board - 1,
  // are worked out from it.
  if (board != 4 && board != 6 && board != 8) return "a board of no size";
  if (s.settings.playerCount != seatCount) return "a game of more or fewer players than seats";
  for (auto& name : s.settings.playerNames)
    if (name[PlayerNameSize - 1] != '\0') return "a name without its end";
  // Read into plain ints so that the ranges are checked before anything becomes an enum.
  // Declarators in one declaration are evaluated from left to right, which keeps the reads in the
  // record's order.
  const int current = r.I16(), phase = r.I16(), firstPending = r.I16();
  const int firstColumn = r.I16(), firstRow = r.I16();
  s.matchedPairs = static_cast<std::int16_t>(r.I16());
  s.pendingLapses = static_cast<std::int16_t>(r.I16());
  s.elapsedSeconds = static_cast<std::int16_t>(r.I16());
  // A current player of -1 is allowed because SkipPassedOverSeats leaves that when no seat can
  // play on. The 999 is the clock's last second, LongestClockSeconds.
  if (!InRange(current, -1, seatCount - 1) || !InRange(phase, 0, 2) || !InRange(firstPending, 0, 1) ||
      !InRange(firstColumn, -1, board - 1) || !InRange(firstRow, -1, board - 1) ||
      !InRange(s.matchedPairs, 0, PairCount(board)) || !InRange(s.pendingLapses, 0, 2) ||
      !InRange(s.elapsedSeconds, 0, 999))
    return "a turn the rules cannot be in";
  s.currentPlayer = static_cast<std::int16_t>(current);
  s.phase = static_cast<GamePhase>(phase);
  s.firstPickPending = static_cast<std::int16_t>(firstPending);
  s.firstPickColumn = static_cast<std::int16_t>(firstColumn);
  s.firstPickRow = static_cast<std::int16_t>(firstRow);
  for (PlayerStats& p : s.players) {
    p.pairs = static_cast<std::int16_t>(r.I16());
    p.lapses = static_cast<std::int16_t>(r.I16());
    if (!InRange(p.pairs, 0, PairCount(board)) || p.lapses < 0) return "a player's count out of range";
  }
  for (auto& column : s.cellState)
    for (CellState& cell : column) {
      const int value = r.I16();
      // Cells outside a smaller board are checked as well, since the whole array was written.
      if (!IsKnownCellState(static_cast<CellState>(value))) return "a tile in no state";
      cell = static_cast<CellState>(value);
    }
  for (auto& column : s.cellFace)
    for (FaceId& face : column) {
      face = static_cast<FaceId>(r.I16());
      if (face >= FaceCount) return "a tile of no face";
    }
  for (FaceId& face : s.facePool) {
    face = static_cast<FaceId>(r.I16());
    if (face >= FaceCount) return "a face pool of faces there are not";
  }
  game.dealRandom = r.U32();
  for (bool& computer : game.computer.playedByComputer) {
    const int value = r.U8();
    if (!InRange(value, 0, 1)) return "a computer player neither on nor off";
    computer = value != 0;
  }
  const int memory = r.I16();
  if (!InRange(memory, 0, 2)) return "a computer's memory of no kind";
  game.computer.memory = static_cast<ComputerMemory>(memory);
  for (TileMemory& remembered : game.computerPlayers.memories) {
    remembered.count = r.U8();
    // Checked before the loop, which uses the count as its bound into sightings. On a board of 4 a
    // count of 16 passes and 17 is refused.
    if (remembered.count > board * board) return "a computer remembering more tiles than the board's";
    for (int i = 0; i < remembered.count; ++i) {
      Sighting& seen = remembered.sightings[i];
      seen.column = static_cast<std::int16_t>(r.I16());
      seen.row = static_cast<std::int16_t>(r.I16());
      seen.face = static_cast<FaceId>(r.I16());
      if (!InRange(seen.column, 0, board - 1) || !InRange(seen.row, 0, board - 1) || seen.face >= FaceCount)
        return "a computer remembering a tile off the board";
    }
  }
  game.computerPlayers.chances = r.U32();
  // A cut can slip past the range checks, because missing fields read as 0 and 0 is often in
  // range. The generator values have no range check at all, so only ok() shows that they were
  // there.
  return r.ok() ? "" : "a record cut short";
}

}  // namespace

// Makes a room with no seats or people, for FromRecord to fill through ReadRecord. The random
// source has to be given here because a record does not hold it.
Room::Room(RandomBytes random) : code_{}, watchCode_{}, random_(std::move(random)), game_(StartingGame()), watching_(false) {}

// Writes the fields in the order in which ReadRecord takes them. Participants keep their order,
// since seats refer to them by index and index 0 is the host.
Bytes Room::Record(Millis now) const {
  RecordWriter w;
  w.U8(RecordVersion);
  w.Raw(code_), w.Raw(watchCode_);
  w.U8(watching_), w.U8(started_);
  w.I64(runningSince_ ? now - *runningSince_ : None);
  // A move already overdue is written as 0. Without the limit, a move due at 5000 and recorded at
  // 5001 would give -1, which is None, and the computer's turn would be lost.
  w.I64(computerDueAt_ ? std::max<Millis>(*computerDueAt_ - now, 0) : None);
  w.U8(static_cast<int>(participants_.size()));
  for (const Participant& p : participants_) {
    w.Raw(p.tokenDigest);
    w.U8(static_cast<int>(p.presence)), w.U8(p.gone);
    // Only someone away has a hold running; for anybody else ReadRecord does not use this number,
    // so 0 fills the place.
    w.I64(p.presence == Presence::Away ? std::max<Millis>(p.holdEndsAt - now, 0) : 0);
  }
  w.U8(static_cast<int>(seats_.size()));
  for (const Seat& seat : seats_) {
    w.U8(static_cast<int>(seat.kind)), w.U8(seat.passedOver), w.U8(seat.participant);
    w.Text(seat.name);
  }
  WriteGame(w, game_);
  return w.Sealed();
}

// Gives null and sets why when the record is refused. ReadRecord writes straight into the new
// room's members, so a refused room is thrown away here and never reaches the caller half read.
std::unique_ptr<Room> Room::FromRecord(std::span<const std::uint8_t> record, RandomBytes random, Millis now,
                                       std::string& why) {
  std::unique_ptr<Room> room(new Room(std::move(random)));
  if (!room->ReadRecord(record, now, why)) return nullptr;
  room->changed_ = false;  // as the store has it
  return room;
}

bool Room::ReadRecord(std::span<const std::uint8_t> record, Millis now, std::string& why) {
  const auto fail = [&](const char* reason) {
    why = reason;
    return false;
  };
  constexpr std::size_t DigestBytes = std::tuple_size_v<Digest>;
  // The least is one byte of body and the digest, 32 + 1 = 33 bytes. A shorter record would make
  // the subtraction on the next line wrap.
  if (record.size() < DigestBytes + 1) return fail("a record cut short");
  const auto body = record.first(record.size() - DigestBytes);
  if (!std::equal(record.end() - DigestBytes, record.end(), Sha256(body).begin()))
    return fail("a record that does not match its digest (damaged)");
  // The reader gets the body without the digest, so AtEnd below means the end of the fields.
  RecordReader r(body);
  if (r.U8() != RecordVersion) return fail("a record of another version");
  r.Raw(code_), r.Raw(watchCode_);
  // A stored code must equal its normal form: a symbol outside the alphabet gives nothing, and a
  // small letter comes back as a capital, so both compare unequal. The two codes must differ, as
  // RoomServer::Host makes them.
  if (NormalisedCode(code_) != code_ || NormalisedCode(watchCode_) != watchCode_ || code_ == watchCode_)
    return fail("a code of symbols codes do not have");
  const int watching = r.U8(), started = r.U8();
  if (!InRange(watching, 0, 1) || !InRange(started, 0, 1)) return fail("a flag neither on nor off");
  watching_ = watching != 0;
  started_ = started != 0;
  const std::int64_t runningFor = r.I64(), computerIn = r.I64();
  constexpr Millis LongestGameMs = 1000 * Millis{1000};
  if (!InRange(runningFor, None, LongestGameMs) || !InRange(computerIn, None, 10'000))
    return fail("a time out of range");
  if (runningFor != None) runningSince_ = now - runningFor;
  if (computerIn != None) computerDueAt_ = now + computerIn;

  const int participantCount = r.U8();
  // At least one, because participant 0 is the host.
  if (!InRange(participantCount, 1, MaxPlayers + 1)) return fail("a room of no host or too many people");
  for (int i = 0; i < participantCount; ++i) {
    Participant p{};
    r.Raw(p.tokenDigest);
    const int presence = r.U8(), gone = r.U8();
    const std::int64_t holdLeft = r.I64();
    const auto held = static_cast<Presence>(presence);
    if ((held != Presence::Present && held != Presence::Away && held != Presence::HoldEnded) || !InRange(gone, 0, 1) ||
        !InRange(holdLeft, 0, HoldMs))
      return fail("a person in no state");
    p.gone = gone != 0;
    // Nobody is connected to a server that has just started: whoever was here is held as if
    // they had just gone, and a hold already running keeps the time it had left.
    p.presence = held == Presence::HoldEnded ? held : Presence::Away;
    // Somebody away with 12,000 ms left gets now + 12,000; somebody who was present gets the full
    // HoldMs from now.
    p.holdEndsAt = now + (held == Presence::Away ? holdLeft : HoldMs);
    participants_.push_back(p);
  }
  const int seatCount = r.U8();
  if (!InRange(seatCount, 1, MaxPlayers)) return fail("a room of no seats or too many");
  for (int seat = 0; seat < seatCount; ++seat) {
    const int kind = r.U8(), passedOver = r.U8();
    // The cast through 8 bits signed turns 255 back into -1, the mark of a seat with nobody behind
    // it.
    const int participant = static_cast<std::int8_t>(r.U8());
    const std::string name = r.Text();
    if (!InRange(kind, 0, 2) || !InRange(passedOver, 0, 1) || !InRange(participant, -1, participantCount - 1))
      return fail("a seat in no state");
    const auto seatKind = static_cast<SeatKind>(kind);
    // An empty name fits only a remote seat that nobody has taken. Any other name must pass
    // through AcceptedName unchanged.
    const bool nameOk = name.empty() ? seatKind == SeatKind::Remote && participant < 0 : AcceptedName(name, seat) == name;
    // A computer's seat has no participant, a seat at the host belongs to participant 0, and a
    // remote seat to anyone but the host or to nobody yet.
    const bool sitterOk = seatKind == SeatKind::Computer   ? participant < 0
                          : seatKind == SeatKind::AtHost ? participant == 0
                                                           : participant != 0;
    if (!nameOk || !sitterOk) return fail("a seat whose player cannot sit in it");
    seats_.push_back({seatKind, name, participant, passedOver != 0});
  }
  // The fault lives until the end of this statement, and fail copies its text into why before
  // that.
  if (const std::string fault = ReadGame(r, game_, seatCount); !fault.empty()) return fail(fault.c_str());
  // The same fact is kept twice, in the seat's kind and in the game's flag, and GiveSeatToComputer
  // sets both. A record where they differ would leave a seat with two answers to who plays it.
  for (int seat = 0; seat < seatCount; ++seat)
    if (game_.computer.playedByComputer[seat] != (seats_[seat].kind == SeatKind::Computer))
      return fail("a computer seat the game does not play");
  if (!r.ok()) return fail("a record cut short");
  if (!r.AtEnd()) return fail("a record with more than a room in it");
  emptySince_ = now;  // its people have HoldMs to come back, as from any room left empty
  return true;
}

}  // namespace rooms
