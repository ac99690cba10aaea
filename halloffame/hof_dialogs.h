// Ranking a new result, asking for the name, and showing a board's Hall of Fame.
#pragma once

#include <cstdint>

#include "halloffame/hall_of_fame.h"
#include "win/types.h"

// Carries the name into the NEW_NAME dialog and back out: 14 characters and the NUL.
extern char pendingName[15];
// The board both dialogs show (0, 1 or 2), set before either opens.
extern int shownBoardIndex;
// The side of that board, 4, 6 or 8, as both dialogs show it.

void RecordHallOfFameResult(const char* name, int boardIndex, std::int16_t lapses,
                            std::int16_t seconds);
// The same without a dialog, the name as given: the session ends before the result was offered.
void KeepHallOfFameResult(const char* name, int boardIndex, std::int16_t lapses,
                          std::int16_t seconds);
// The new result's entry takes pendingName: when NEW_NAME closes, or when the session ends
// while it is open (the name typed so far, as if OK). Nothing while no result is being named.
void NameNewResult();
void ShowHallOfFame(int boardIndex);
win::BOOL NEWNAMEDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                         win::LPARAM lParam);
win::BOOL HOFDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                     win::LPARAM lParam);

// Merges a result into the table by the ranking rule and marks the table changed and the place
// added: returns the place it took (0 to 4, its name still empty), or -1 when it does not rank
// and nothing changed.
int PlaceHallOfFameResult(HallOfFameTable& table, std::int16_t lapses, std::int16_t seconds);
// A name field as text: at most its 15 bytes, ending at the first NUL or there.
void CopyHallOfFameName(char (&text)[16], const char (&field)[15]);
