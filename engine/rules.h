// The rules of play as operations on a game that say what happened; the board window does the
// drawing, sounds and pauses from their results.
//
// A turn ending without a pair costs one memory lapse when the player could have known better:
// a pick turned up a cell already shown before, or the first pick's partner had already been
// shown and turned back. Each such pick raises a mark in pendingLapses; a pair clears the
// marks, a miss or a pass charges at most one lapse for them.
#pragma once

#include <cstdint>

#include "engine/game.h"

enum class RevealResult : std::int16_t {
  Opened = 0,        // turned up, raises no mark
  NotHidden = 1,     // already face up; nothing changed
  OpenedAtRisk = 2,  // turned up, raises a mark
};

enum class PairResult : std::int16_t {
  Mismatch = 0,
  Match = 1,
  MismatchOnSeen = 2,  // no match, and the second cell had been shown before this turn
};

enum class PickKind : std::int16_t { PickIgnored, PickFirst, PickMatched, PickMissed };

struct PickOutcome {
  PickKind kind;
  std::int16_t player;      // who picked: the current player before the pick
  std::int16_t nextPlayer;  // the current player after it; -1 when the last pair was found
  bool gameOver;            // the pick found the board's last pair
};

struct PassOutcome {
  std::int16_t player;
  std::int16_t nextPlayer;
};

// A left-button press on the board: a dealt game starts its clock.
void NoteBoardPress(Game& game);

// A pick of the cell (column, row). Afterwards firstPickColumn/firstPickRow still name the
// turn's first pick, so the caller can turn it back. Ignored in phase Over, on a face-up cell
// and outside the board.
PickOutcome ApplyPick(Game& game, std::int16_t column, std::int16_t row);

// The current player gives up the turn after the first pick. Between turns or with no game in
// play it changes nothing and names the current player as both player and next player.
PassOutcome ApplyPass(Game& game);

// Turns the cell up if it is face down. firstPick: the cell opens a turn, so a partner that was
// seen before also raises a mark.
RevealResult RevealCell(Game& game, std::int16_t column, std::int16_t row, bool firstPick);

// Settles the turn's two open cells: a pair is Matched, a miss goes back face down as seen.
PairResult ResolveSecondPick(Game& game, std::int16_t firstColumn, std::int16_t firstRow,
                             std::int16_t secondColumn, std::int16_t secondRow);

// The turn passes to the next player, wrapping to the first.
void AdvanceTurn(Game& game);

// The same on the program's one game.
void NoteBoardPress();
PickOutcome ApplyPick(std::int16_t column, std::int16_t row);
PassOutcome ApplyPass();
RevealResult RevealCell(std::int16_t column, std::int16_t row, bool firstPick);
PairResult ResolveSecondPick(std::int16_t firstColumn, std::int16_t firstRow,
                             std::int16_t secondColumn, std::int16_t secondRow);
void AdvanceTurn();
