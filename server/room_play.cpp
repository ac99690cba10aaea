// A room's game: the deal, the turns by the engine's rules, the computer's seats, and the
// seats an absent player left.
#include <algorithm>
#include <cstring>

#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/rules.h"
#include "server/encode.h"
#include "server/room.h"

namespace rooms {
namespace {

// What a screen takes to show a pick before the next one makes sense: a tile's turn, and for a
// miss the pause and both tiles turning back. The computer waits for it as it does at home.
constexpr Millis TileTurnMs = 500;
constexpr Millis MissShownMs = 500 + 500;
constexpr Millis BeforeFirstTileMs = 800;
constexpr Millis BeforeSecondTileMs = 600;
constexpr int LongestClockSeconds = 999;

std::uint32_t RandomBelow(const RandomBytes& random, std::uint32_t n) {
  std::array<std::uint8_t, 4> bytes{};
  random(bytes);
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value % n;  // n is at most 76: the bias is far below one in ten million
}

}  // namespace

bool Room::InPlay() const { return started_ && game_.state.phase != GamePhase::Over; }

std::optional<RefusalReason> Room::Handle(ConnectionId from, const ClientMessage& message,
                                          Millis now, Outbox& out) {
  const std::optional<RefusalReason> refusal = HandleInRoom(from, message, now, out);
  if (!refusal) changed_ = true;
  return refusal;
}

std::optional<RefusalReason> Room::HandleInRoom(ConnectionId from, const ClientMessage& message,
                                                Millis now, Outbox& out) {
  if (const auto* pick = std::get_if<PickMessage>(&message)) return Pick(from, *pick, now, out);
  if (const auto* pass = std::get_if<PassMessage>(&message)) return Pass(from, *pass, now, out);
  if (std::holds_alternative<StartMessage>(message)) return StartGame(from, now, out);
  if (const auto* settle = std::get_if<SettleHoldMessage>(&message)) return SettleHold(from, *settle, now, out);
  if (const auto* watching = std::get_if<SetWatchingMessage>(&message)) return SetWatching(from, watching->on, out);
  return RefusalReason::AlreadyInRoom;  // host, join, rejoin and watch are for a connection outside
}

// The engine deals from a 32-bit generator, so a seed could be searched for from the first
// faces turned. The room's face pool and cells are also put in an order of the system's random
// device, so the faces seen tell nothing of the rest.
void Room::Deal() {
  GameState& state = game_.state;
  for (int n = FaceCount; n >= 2; --n) std::swap(state.facePool[RandomBelow(random_, n)], state.facePool[n - 1]);
  std::array<std::uint8_t, 4> seed{};
  random_(seed);
  std::uint32_t seedValue = 0;
  std::memcpy(&seedValue, seed.data(), sizeof seedValue);
  SeedDeal(game_, seedValue);
  StartNewGame(game_);
  const int side = CellsPerSide(state);
  for (int n = side * side; n >= 2; --n) {
    const int a = static_cast<int>(RandomBelow(random_, n));
    std::swap(state.cellFace[a / side][a % side], state.cellFace[(n - 1) / side][(n - 1) % side]);
  }
  for (int seat = 0; seat < static_cast<int>(seats_.size()); ++seat) {
    char* name = state.settings.playerNames[seat];
    std::memset(name, 0, PlayerNameSize);
    std::memcpy(name, seats_[seat].name.data(), std::min<std::size_t>(seats_[seat].name.size(), PlayerNameSize - 1));
  }
}

std::optional<RefusalReason> Room::StartGame(ConnectionId from, Millis now, Outbox& out) {
  if (ParticipantOf(from) != 0) return RefusalReason::NotHost;
  if (InPlay()) return RefusalReason::GameInPlay;
  if (!SeatsFilled()) return RefusalReason::SeatsNotFilled;
  started_ = true;
  runningSince_.reset();
  Deal();
  SkipPassedOverSeats(out);
  SendSnapshotToAll(now, out);
  ScheduleComputer(now, 0);
  return std::nullopt;
}

std::optional<RefusalReason> Room::Pick(ConnectionId from, const PickMessage& m, Millis now, Outbox& out) {
  if (!InPlay()) return RefusalReason::GameNotInPlay;
  if (!OwnsSeat(ParticipantOf(from), m.seat)) return RefusalReason::NotYourSeat;
  if (m.seat != game_.state.currentPlayer) return RefusalReason::NotYourTurn;
  const int side = CellsPerSide(game_.state);
  if (m.column >= side || m.row >= side) return RefusalReason::CellNotFaceDown;
  const CellState cell = game_.state.cellState[m.column][m.row];
  if (cell != CellState::HiddenUnseen && cell != CellState::HiddenSeen) return RefusalReason::CellNotFaceDown;
  PlayPick(m.seat, m.column, m.row, now, out);
  return std::nullopt;
}

void Room::PlayPick(int seat, int column, int row, Millis now, Outbox& out) {
  if (game_.state.phase == GamePhase::Ready) runningSince_ = now;
  NoteBoardPress(game_);
  const auto c = static_cast<std::int16_t>(column);
  const auto r = static_cast<std::int16_t>(row);
  const int elapsed = ElapsedSeconds(now);
  const PickOutcome outcome = ApplyPick(game_, c, r);
  if (outcome.kind == PickKind::PickIgnored) return;
  NoteTileTurnedUp(game_, c, r, outcome);
  if (outcome.gameOver) game_.state.elapsedSeconds = static_cast<std::int16_t>(elapsed);
  Broadcast(TurnedMessage(seat, column, row, game_.state.cellFace[column][row],
                          static_cast<int>(outcome.kind), outcome.nextPlayer, outcome.gameOver,
                          game_.state.players[seat].lapses),
            out);
  if (outcome.kind == PickKind::PickMissed) SkipPassedOverSeats(out);
  ScheduleComputer(now, outcome.kind == PickKind::PickMissed ? TileTurnMs + MissShownMs : TileTurnMs);
}

std::optional<RefusalReason> Room::Pass(ConnectionId from, const PassMessage& m, Millis now, Outbox& out) {
  if (!InPlay()) return RefusalReason::GameNotInPlay;
  if (!OwnsSeat(ParticipantOf(from), m.seat)) return RefusalReason::NotYourSeat;
  if (m.seat != game_.state.currentPlayer) return RefusalReason::NotYourTurn;
  if (game_.state.firstPickPending) return RefusalReason::NoPassNow;
  const PassOutcome outcome = ApplyPass(game_);
  Broadcast(PassedMessage(outcome.player, outcome.nextPlayer, game_.state.players[outcome.player].lapses), out);
  SkipPassedOverSeats(out);
  ScheduleComputer(now, TileTurnMs);
  return std::nullopt;
}

void Room::GiveSeatToComputer(int seat, Millis now, Outbox& out) {
  seats_[seat].kind = SeatKind::Computer;
  seats_[seat].participant = -1;
  game_.computer.playedByComputer[seat] = true;
  BroadcastSeat(seat, now, out);
  if (!computerDueAt_) ScheduleComputer(now, 0);
}

// A seat passed over with its turn half played gives the turn up as PASS would.
void Room::PassSeatOver(int seat, Millis now, Outbox& out) {
  seats_[seat].passedOver = true;
  BroadcastSeat(seat, now, out);
  if (!InPlay() || game_.state.currentPlayer != seat) return;
  if (!game_.state.firstPickPending) {
    const PassOutcome outcome = ApplyPass(game_);
    Broadcast(PassedMessage(outcome.player, outcome.nextPlayer, game_.state.players[outcome.player].lapses), out);
  } else {
    AdvanceTurn(game_);
    Broadcast(TurnMessage(game_.state.currentPlayer), out);
  }
  SkipPassedOverSeats(out);
  ScheduleComputer(now, TileTurnMs);
}

// Between turns, the turn goes on past every seat passed over; with none left the game ends.
void Room::SkipPassedOverSeats(Outbox& out) {
  if (!InPlay() || !game_.state.firstPickPending) return;
  const int start = game_.state.currentPlayer;
  for (int tries = 0; tries < static_cast<int>(seats_.size()); ++tries) {
    if (!seats_[game_.state.currentPlayer].passedOver) {
      if (game_.state.currentPlayer != start) Broadcast(TurnMessage(game_.state.currentPlayer), out);
      return;
    }
    AdvanceTurn(game_);
  }
  game_.state.phase = GamePhase::Over;
  game_.state.currentPlayer = -1;
  Broadcast(TurnMessage(-1), out);
}

void Room::ScheduleComputer(Millis now, Millis shownMs) {
  computerDueAt_.reset();
  if (!InPlay() || !IsComputerTurn(game_)) return;
  computerDueAt_ = now + shownMs + (game_.state.firstPickPending ? BeforeFirstTileMs : BeforeSecondTileMs);
}

// As at home, the clock's tick after its last second ends the game.
std::optional<Millis> Room::TimeOutAt() const {
  if (!InPlay() || !runningSince_) return std::nullopt;
  return *runningSince_ + (LongestClockSeconds + 1) * Millis{1000};
}

void Room::TimeOut(Outbox& out) {
  game_.state.phase = GamePhase::Over;
  game_.state.elapsedSeconds = LongestClockSeconds;
  computerDueAt_.reset();
  Broadcast(TimedOutMessage(), out);
}

int Room::ElapsedSeconds(Millis now) const {
  if (!started_) return 0;
  if (game_.state.phase == GamePhase::Over || !runningSince_) return game_.state.elapsedSeconds;
  return static_cast<int>(std::min<Millis>((now - *runningSince_) / 1000, LongestClockSeconds));
}

}  // namespace rooms
