// What a screen in a room can know, built from the bytes it was sent alone, read by the
// protocol's layout (written here apart from the server's writer) and played by the engine's
// rules as a client plays them. Every message must read whole: no byte goes unexplained. The
// face of a tile is known only once a message turned it up (or a snapshot showed it face up).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/rules.h"
#include "server/protocol.h"

namespace server_test {

class ScreenView {
 public:
  ScreenView() { Forget(); }

  // Reads one message into the view; a failure says what was wrong with it.
  ::testing::AssertionResult Apply(const rooms::Bytes& message) {
    bytes_ = &message;
    at_ = 1;
    ok_ = true;
    std::string fault;
    switch (static_cast<rooms::ServerKind>(message.at(0))) {
      case rooms::ServerKind::Hosted: Skip(6 + 6 + 32); break;
      case rooms::ServerKind::Joined: Skip(1 + 32); break;
      case rooms::ServerKind::Seat: Skip(5), Text(); break;
      case rooms::ServerKind::Refused: Skip(2); break;
      case rooms::ServerKind::Closed: Skip(1); break;
      case rooms::ServerKind::Turn: {
        const int player = Signed();
        game_.state.currentPlayer = static_cast<std::int16_t>(player);
        if (player < 0) game_.state.phase = GamePhase::Over;
        break;
      }
      case rooms::ServerKind::TimedOut: game_.state.phase = GamePhase::Over; break;
      case rooms::ServerKind::Room: fault = ReadRoom(); break;
      case rooms::ServerKind::Turned: fault = ReadTurned(); break;
      case rooms::ServerKind::Passed: fault = ReadPassed(); break;
      default: fault = "a message of no kind";
    }
    if (fault.empty() && (!ok_ || at_ != message.size())) fault = "a message that does not read whole";
    if (!fault.empty())
      return ::testing::AssertionFailure() << fault << " in " << ::testing::PrintToString(message);
    return ::testing::AssertionSuccess();
  }

  const Game& GameSeen() const { return game_; }
  bool KnowsFace(int column, int row) const { return game_.state.cellFace[column][row] < Unknown; }
  int facesLearned = 0;

 private:
  // Faces the screen was never shown: all different, so none of them pairs with anything.
  static constexpr FaceId Unknown = 1000;

  void Forget() {
    game_ = StartingGame();
    for (int c = 0; c < MaxBoardSize; ++c)
      for (int r = 0; r < MaxBoardSize; ++r) game_.state.cellFace[c][r] = static_cast<FaceId>(Unknown + c * 8 + r);
  }
  int Byte() {
    if (at_ >= bytes_->size()) {
      ok_ = false;
      return 0;
    }
    return (*bytes_)[at_++];
  }
  int Signed() { return static_cast<std::int8_t>(Byte()); }
  int U16() {
    const int low = Byte();
    return low | (Byte() << 8);
  }
  void Skip(int n) {
    for (int i = 0; i < n; ++i) Byte();
  }
  void Text() { Skip(Byte()); }

  std::string ReadRoom() {
    Forget();
    GameState& s = game_.state;
    Skip(2);  // role, own seats
    s.settings.boardSize = static_cast<std::int16_t>(Byte());
    Skip(2);  // memory, watching
    const bool started = Byte();
    s.phase = static_cast<GamePhase>(Byte());
    s.currentPlayer = static_cast<std::int16_t>(Signed());
    s.firstPickPending = static_cast<std::int16_t>(Byte());
    s.firstPickColumn = static_cast<std::int16_t>(Signed());
    s.firstPickRow = static_cast<std::int16_t>(Signed());
    Skip(2);  // the clock
    s.settings.playerCount = static_cast<std::int16_t>(Byte());
    for (int seat = 0; seat < s.settings.playerCount; ++seat) {
      Skip(4);
      s.players[seat].pairs = static_cast<std::int16_t>(Byte());
      s.players[seat].lapses = static_cast<std::int16_t>(U16());
      Text();
    }
    if (!started) return {};
    const int side = s.settings.boardSize;
    if (side != 4 && side != 6 && side != 8) return "a board of no size";
    s.matchedPairs = 0;
    for (int c = 0; c < side; ++c) {
      for (int r = 0; r < side; ++r) {
        const int view = Byte();
        static constexpr CellState states[] = {CellState::HiddenUnseen, CellState::HiddenSeen,
                                               CellState::OpenNew, CellState::Matched};
        if (view > 3) return "a cell of no state";
        s.cellState[c][r] = states[view];
        if (view >= 2) {
          s.cellFace[c][r] = static_cast<FaceId>(Byte());
          ++facesLearned;
        }
        s.matchedPairs = static_cast<std::int16_t>(s.matchedPairs + (view == 3));
      }
    }
    s.matchedPairs = static_cast<std::int16_t>(s.matchedPairs / 2);
    return {};
  }

  std::string ReadTurned() {
    const int seat = Byte(), column = Byte(), row = Byte(), face = Byte(), kind = Byte();
    const int next = Signed();
    const bool over = Byte();
    const int lapses = U16();
    if (!ok_) return {};
    GameState& s = game_.state;
    if (column >= s.settings.boardSize || row >= s.settings.boardSize) return "a cell off the board";
    const CellState before = s.cellState[column][row];
    if (before != CellState::HiddenUnseen && before != CellState::HiddenSeen) return "a face for a tile already up";
    if (seat != s.currentPlayer) return "a pick out of turn";
    if (KnowsFace(column, row) && s.cellFace[column][row] != face) return "a tile's face changed";
    s.cellFace[column][row] = static_cast<FaceId>(face);
    ++facesLearned;
    const PickOutcome o = ApplyPick(game_, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    if (static_cast<int>(o.kind) != kind || o.nextPlayer != next || o.gameOver != over)
      return "a pick the rules play otherwise";
    s.players[seat].lapses = static_cast<std::int16_t>(lapses);
    return {};
  }

  std::string ReadPassed() {
    const int seat = Byte();
    const int next = Signed();
    const int lapses = U16();
    if (!ok_) return {};
    const PassOutcome o = ApplyPass(game_);
    if (o.player != seat || o.nextPlayer != next) return "a pass the rules play otherwise";
    game_.state.players[seat].lapses = static_cast<std::int16_t>(lapses);
    return {};
  }

  Game game_;
  const rooms::Bytes* bytes_ = nullptr;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Two screens' boards (or a screen's and the server's) agree on all a screen can know: the
// turn, the first tile up, the counts, which tiles are face down and the faces of those up. Not
// the phase: a screen that followed the game's start from its Turned messages still has the
// deal's, where a snapshot says running.
inline void ExpectSameBoardSeen(const GameState& a, const GameState& b, const std::string& who) {
  EXPECT_EQ(a.currentPlayer, b.currentPlayer) << who;
  EXPECT_EQ(a.firstPickPending, b.firstPickPending) << who;
  EXPECT_EQ(a.firstPickColumn, b.firstPickColumn) << who;
  EXPECT_EQ(a.firstPickRow, b.firstPickRow) << who;
  for (int p = 0; p < MaxPlayers; ++p) {
    EXPECT_EQ(a.players[p].pairs, b.players[p].pairs) << who << ", player " << p;
    EXPECT_EQ(a.players[p].lapses, b.players[p].lapses) << who << ", player " << p;
  }
  const auto faceDown = [](CellState s) { return s == CellState::HiddenUnseen || s == CellState::HiddenSeen; };
  for (int c = 0; c < a.settings.boardSize; ++c)
    for (int r = 0; r < a.settings.boardSize; ++r) {
      EXPECT_EQ(faceDown(a.cellState[c][r]), faceDown(b.cellState[c][r])) << who << " at " << c << "," << r;
      if (!faceDown(a.cellState[c][r])) {
        EXPECT_EQ(a.cellFace[c][r], b.cellFace[c][r]) << who << " at " << c << "," << r;
      }
    }
}

}  // namespace server_test
