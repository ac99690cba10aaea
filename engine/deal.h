// Starting a game: reset the per-game fields of its record and deal a fresh board of face-down
// pairs from the face pool, with the game's own random shuffle.
#pragma once

#include <cstdint>

#include "engine/game.h"

// Sets the game's deal generator to the seed: the same seed gives the same deals.
void SeedDeal(Game& game, std::uint32_t seed);

// Resets the game (counters, turn, first pick, phase Ready), deals and lets the computer's
// players start afresh. Draws nothing on a screen.
void StartNewGame(Game& game);

// Shuffles the face pool where it stands (never reset, so each deal goes on from the last
// order) and places each of its first boardSize² / 2 faces on two face-down cells.
void DealBoard(Game& game);

// Permutes count elements of elementSize bytes in place with the game's deal generator: for
// n = count down to 2, exchanges element rand() % n with element n - 1.
void ShuffleArray(Game& game, void* elements, int count, int elementSize);

// The program's one game. Its generator is seeded on the first shuffle of the run, from the
// tick source; its deal ends with the program's window step.
void StartNewGame();  // the game's record is gameState; the caller repaints
void DealBoard();
void ShuffleArray(void* elements, int count, int elementSize);

// The program's millisecond tick count; its low 16 bits seed the generator once per run.
// Without a source the seed is 0.
void SetTickCountSource(std::uint32_t (*tickCount)());

// The one window step of the program's deal (the shell disables PASS when the button exists),
// run at the end of StartNewGame; without one it is skipped.
void SetDealWindowStep(void (*step)());

// Test-only: forget that the generator was seeded, so the next shuffle seeds it again.
void ResetRandomSeedForTesting();
