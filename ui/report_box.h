// The yellow report box with its picture, word-wrapped text and drop shadow.
#pragma once

#include "win/user.h"

// The one report box's record; only one exists at a time (it is modal).
struct ReportBoxState {
  const char* title;  // the caller's storage, valid until ShowReportBox returns
  const char* text;
  win::HFONT font;  // the stock system font, never released
  win::HBITMAP bitmap;  // the caller's picture
  win::HBRUSH backgroundBrush;  // yellow, from initialisation to closing
  win::HWND bottomShadow;  // 0 while no bands exist; set and cleared with rightShadow
  win::HWND rightShadow;
  win::HINSTANCE instance;
  win::RECT lastRect;  // the box's outer rectangle at its last initialisation or closing
  win::RECT textRect;  // client coordinates
  bool classRegistered;  // ShadowClass, once per run
};
extern ReportBoxState reportBoxState;

inline constexpr const char* ShadowClass = "ShadowClass";
inline constexpr int ShadowThickness = 7;

void ShowReportBox(win::HINSTANCE instance, win::HWND owner, const char* title,
                   const char* text, win::HBITMAP bitmap);
win::BOOL HMSGSHADOWDLG(win::HWND box, win::UINT message, win::WPARAM wParam,
                        win::LPARAM lParam);
win::LRESULT HSHADOWPOPUPPROC(win::HWND band, win::UINT message, win::WPARAM wParam,
                              win::LPARAM lParam);

// The box's own steps, in the order the box takes them.
void SizeReportBox(win::HWND box);
win::ATOM RegisterShadowClass(win::HINSTANCE instance);
void CreateShadows(win::HWND box);
void PlaceShadows(win::HWND box);
void ShowShadows();
void HideShadows();
void DestroyShadows();
