// What the controls, dialogs and menus look like: the environment's standard colours (the
// Windows 3.1 scheme) and the few drawing steps they share. Internal to user/.
#pragma once

#include <string>

#include "win/gdi.h"
#include "win/user.h"

namespace win::core {

inline constexpr COLORREF kWindowColour = RGB(255, 255, 255);
inline constexpr COLORREF kTextColour = RGB(0, 0, 0);
inline constexpr COLORREF kFaceColour = RGB(192, 192, 192);
inline constexpr COLORREF kShadowColour = RGB(128, 128, 128);
inline constexpr COLORREF kLightColour = RGB(255, 255, 255);
inline constexpr COLORREF kGreyTextColour = RGB(128, 128, 128);
inline constexpr COLORREF kHighlightColour = RGB(0, 0, 128);
inline constexpr COLORREF kHighlightTextColour = RGB(255, 255, 255);
inline constexpr COLORREF kFrameColour = RGB(0, 0, 0);

// Asks the control's parent for the brush of its background (WM_CTLCOLOR with the context and
// MAKELPARAM(control, kind)), after giving the context the default text and background
// colours, which the parent may change. 0 when the parent leaves the default.
HBRUSH ParentBrush(HWND control, HDC dc, UINT kind);
// Fills with the brush, or with the window colour when there is none (or it fails).
void FillBackground(HDC dc, const RECT& rect, HBRUSH brush);
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// A one-pixel outline just inside `rect`.
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);

// The window's text, as WM_GETTEXT gives it.
std::string WindowTextOf(HWND window);
// The character after the first single "&" in upper case, 0 when there is none.
unsigned char MnemonicOf(const std::string& text);
unsigned char UpperCase(unsigned char c);  // Windows-1252 letters
// The extent of a single line in the system font, and the font's metrics.
int TextWidth(const std::string& text);
TEXTMETRIC SystemTextMetrics();

}  // namespace win::core
