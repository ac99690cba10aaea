// Ranking a new result, asking for the name, and showing a board's Hall of Fame.
#pragma once

#include <cstdint>

#include "win/types.h"

void RecordHallOfFameResult(const char* name, int boardIndex, std::int16_t lapses,
                            std::int16_t seconds);
void ShowHallOfFame(int boardIndex);
win::BOOL NEWNAMEDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                         win::LPARAM lParam);
win::BOOL HOFDLGPROC(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                     win::LPARAM lParam);
