// The about box.
#pragma once

#include <cstdint>

#include "win/types.h"

// Set by ShowAboutBox and read while painting; keeps its values after the box closes.
struct AboutBoxState {
  win::HINSTANCE instance;  // where the banner and the icon come from
  std::int16_t textTop;     // set by the frame painting, read by the text painting
  const char* title;        // the caller's storage
  const char* iconName;
};
extern AboutBoxState aboutBoxState;

inline constexpr int AboutCreditLineCount = 5;
extern const char* const AboutCreditLines[AboutCreditLineCount];

std::int16_t ShowAboutBox(win::HWND owner, win::HINSTANCE instance, const char* iconName,
                          const char* title);
win::BOOL ABOUTBOXFUNC(win::HWND box, win::UINT message, win::WPARAM wParam,
                       win::LPARAM lParam);
void PaintAboutBox(win::HWND box);
// rect: the last pixel column and row are right and bottom (inclusive).
void PaintAboutFrame(win::HDC dc, const win::RECT& rect);
void PaintAboutTexts(win::HDC dc, const win::RECT& rect);
