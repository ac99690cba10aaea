// A player that remembers every face it has seen, playing through the real screen and the mouse
// or the keyboard.
// It keeps its own account of the rules (whose turn it is, pairs, memory lapses) from what it
// saw, so a test can hold the program's figures against it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/game/face_memory.h"
#include "e2e/game/game_session.h"

namespace e2e::game {

enum class TurnStyle {
  Perfect,  // a known pair if there is one, else unseen cells: never a lapse
  Lapse,    // two seen cells of different faces when it knows two: a sure miss and lapse
};

enum class PlayBy {
  Mouse,     // clicks on the tiles and on PASS
  Keyboard,  // the board's cursor keys, Space and Enter, and P for PASS
};

struct TurnReport {
  int player = 0;  // who played the turn
  Cell first, second;
  bool matched = false;
  bool lapse = false;  // the rules charge one
};

class MemoryBot {
 public:
  // Keyboard: the cursor is where a new deal puts it, on the top-left cell.
  MemoryBot(const GameSession& game, int players, PlayBy by = PlayBy::Mouse)
      : game_(game), players_(players), by_(by) {}

  // A whole turn of two picks; after a miss it returns once both tiles are face down again.
  ::testing::AssertionResult PlayTurn(TurnStyle style, TurnReport* report = nullptr);
  // Plays perfect turns until the last pair is found.
  ::testing::AssertionResult PlayToEnd();
  // The first pick of a turn alone: a seen cell when it knows one (so that a PASS costs a
  // lapse), else an unseen one.
  ::testing::AssertionResult PickFirstOnly(Cell* picked = nullptr);
  // PASS after PickFirstOnly; returns once the tile is face down again.
  ::testing::AssertionResult Pass();

  bool GameOver() const { return memory_.MatchedCount() == CellCount(); }
  int CurrentPlayer() const { return current_; }
  int Pairs(int player) const { return pairs_[player]; }
  int Lapses(int player) const { return lapses_[player]; }
  std::string Face(Cell cell) const { return memory_.Face(cell); }

 private:
  int Side() const { return game_.Geometry().boardSize; }
  int CellCount() const { return Side() * Side(); }
  std::optional<Cell> Unseen(std::optional<Cell> besides = std::nullopt) const {
    return memory_.Unseen(Side(), besides);
  }
  // Clicks the cell and learns its face; a seen cell must show the face it showed before.
  ::testing::AssertionResult Pick(Cell cell, std::string* face);
  // The click on the cell, or the keys that take the cursor there and pick.
  bool Choose(Cell cell);
  bool PressPass();
  void NextPlayer() { current_ = (current_ + 1) % players_; }

  const GameSession& game_;
  int players_;
  PlayBy by_;
  Cell cursor_;  // where the keys have left the board's cursor
  int keyPicks_ = 0;
  int current_ = 0;
  int pairs_[6] = {};
  int lapses_[6] = {};
  FaceMemory memory_;
  std::optional<Cell> pendingFirst_;
  bool pendingMark_ = false;
};

}  // namespace e2e::game
