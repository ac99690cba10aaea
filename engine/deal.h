// Starting a game: reset the per-game fields of gameState and deal a fresh board of face-down
// pairs from the face pool, with the one random shuffle of the program.
#pragma once

#include <cstdint>

// Resets the game (counters, turn, first pick, phase Ready) and deals. Draws nothing; the
// caller repaints.
void StartNewGame();

// Shuffles the face pool where it stands (never reset, so each deal goes on from the last
// order) and places each of its first boardSize² / 2 faces on two face-down cells.
void DealBoard();

// Permutes count elements of elementSize bytes in place: for n = count down to 2, exchanges
// element rand() % n with element n - 1. Seeds the generator on its first call of the run.
void ShuffleArray(void* elements, int count, int elementSize);

// The program's millisecond tick count; its low 16 bits seed the generator once per run.
// Without a source the seed is 0.
void SetTickCountSource(std::uint32_t (*tickCount)());

// The one window step of a deal (the shell disables PASS when the button exists), run at the
// end of StartNewGame; without one it is skipped.
void SetDealWindowStep(void (*step)());

// Test-only: forget that the generator was seeded, so the next shuffle seeds it again.
void ResetRandomSeedForTesting();
