// The shell's two records that nearly every window reads: where things are (ShellState) and
// what they draw with (SharedDrawingSet), plus the resource names of the 76 faces.
#pragma once

#include "base/own_pictures.h"
#include "engine/computer_player.h"
#include "engine/game_state.h"
#include "win/types.h"

struct ShellState {
  win::HINSTANCE instance;
  win::HWND mainWindow;
  win::HACCEL accelerators;
  win::HWND scorePanelWindow;
  win::HWND passButton;  // 0 until the score panel has made it
  win::HWND boardWindow;
  std::int16_t tileWidth;
  std::int16_t tileHeight;
  win::RECT scorePanelRect;  // inclusive on all four sides
  win::RECT boardRect;       // inclusive on all four sides
  win::RECT scorePanelClientRect;
  win::RECT boardClientRect;
  bool settingsChanged;
  // The settings as ReadSettings found them: a save writes only the ones that differ now.
  GameSettings settingsAsRead;
  ComputerSettings computerSettingsAsRead;
  PictureSettings picturesAsRead;
  // The player was told that the Windows directory is not theirs alone (once a run).
  bool saveRefusalShown;
};

struct SharedDrawingSet {
  win::HPEN lightGreyPen;
  win::HPEN darkGreyPen;
  win::HBRUSH lightGreyBrush;
  win::HBRUSH darkGreyBrush;
  win::HFONT systemFont;
  win::HBITMAP patternBitmaps[3];  // by BoardIndex
  win::HBITMAP tileBackBitmap;
  win::HBITMAP faceBitmaps[FaceCount];  // by FaceId
  win::HBITMAP digitBitmaps[10];
};

extern ShellState shellState;
extern SharedDrawingSet drawingSet;

// Resource names of the faces, indexed by FaceId.
extern const char* const FaceNameTable[FaceCount];

void LoadSharedDrawingSet();
void FreeSharedDrawingSet();
