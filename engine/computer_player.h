// Players the computer plays: what each one remembers of the tiles it has seen turned up, and
// which tile it turns next. Its chances come from a generator of its own, started from the
// deal's as each deal left it, so a seed replays a game with computer players exactly and the
// deals of a seed are the same whoever played.
//
// It remembers a tile by cell and face when anyone turns it up: Perfect every time, Good with
// probability 0.8 keeping the last 16, Forgetful with probability 0.5 keeping the last 6. A
// matched cell is forgotten. First tile: a cell of a pair it knows among the face-down cells,
// else a face-down cell it has not seen (at random), else any face-down cell. Second tile: the
// partner it remembers, else a face-down cell it has not seen, else any face-down cell.
#pragma once

#include <cstdint>

#include "engine/game.h"
#include "engine/rules.h"

// The player (0 to playerCount - 1) is the computer's. Never in a one-player game.
bool PlayedByComputer(const Game& game, int player);
// A computer player is to move in a game in play.
bool IsComputerTurn(const Game& game);

// A tile was turned up by a pick (outcome as ApplyPick returned it): each computer player in
// the game may remember it, and a pair it completed is forgotten. An ignored pick is no
// sighting.
void NoteTileTurnedUp(Game& game, std::int16_t column, std::int16_t row, const PickOutcome& outcome);

// A new deal, once it is laid out: every computer player forgets everything, and its chances
// start from the deal's generator as the deal left it (drawing nothing from it).
void StartComputerPlayers(Game& game);

struct ChosenCell {
  std::int16_t column;
  std::int16_t row;
};
// The tile the current player, played by the computer, turns next: the turn's first or its
// second by firstPickPending. It reads only what every player saw: which cells are face down,
// the faces of the tiles turned up (its memory of them and the open first tile). -1, -1 when no
// tile is face down.
ChosenCell ChooseComputerPick(Game& game);

// Test-only: whether the player remembers the cell, and how many cells it remembers.
bool RemembersCellForTesting(const Game& game, int player, int column, int row);
int RememberedCountForTesting(const Game& game, int player);

// The same on the program's one game, whose computer settings the shell reads and writes.
extern ComputerSettings& computerSettings;
bool PlayedByComputer(int player);
bool IsComputerTurn();
void NoteTileTurnedUp(std::int16_t column, std::int16_t row, const PickOutcome& outcome);
void StartComputerPlayers();
ChosenCell ChooseComputerPick();
bool RemembersCellForTesting(int player, int column, int row);
int RememberedCountForTesting(int player);
