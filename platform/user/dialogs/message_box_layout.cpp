/*
 * Works out what a message box contains and where each part goes, before any window exists. The
 * flags first become a plan of buttons, default button and icon; the layout step then measures the
 * text and captions and returns a pixel layout for the modal dialog code to build. The plan has to
 * come first because the layout reads its buttons and icon, and it is passed by reference because
 * the icon's position is written back to it. The icon is no control: only space is kept for it,
 * and the box paints it itself.
 */
#include "user/dialogs/message_box_layout.h"

#include <algorithm>

#include "user/controls/control_look.h"
#include "user/windows/window_system.h"

namespace win::core {
namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 16;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;
constexpr int kButtonsAbove = 16;
constexpr int kBottomMargin = 12;
constexpr int kCaptionRoom = 64;  // the window manager's buttons beside the caption text
// Differs from every button id, so looking up a button by id cannot find the text.
constexpr UINT kTextId = 0xFFFF;
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The order is both left to right on screen and the index that defaultButton uses. An unknown type
// falls back to OK, so the list is never empty and index 0 is valid.
std::vector<MessageBoxButton> ButtonsOf(UINT type) {
  switch (type) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

// nullptr means no icon: the layout then reserves no room and the box paints nothing.
LPCSTR IconOf(UINT icon) {
  switch (icon) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// The text's size when it wraps at `width`.
SIZE Measure(const std::string& text, int width, int lineHeight) {
  // There is no box window yet, so the screen's device context serves for measuring; DT_CALCRECT
  // only updates the rectangle and draws nothing.
  HDC dc = GetDC(HWND());
  RECT r{0, 0, width, 0};
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
           DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  ReleaseDC(HWND(), dc);
  // Empty text still takes up one line.
  return {r.right - r.left + 1, std::max(r.bottom - r.top, lineHeight)};
}


}  // namespace

MessageBoxPlan PlanMessageBox(UINT flags) {
  MessageBoxPlan plan;
  plan.buttons = ButtonsOf(flags & MB_TYPEMASK);
  // The mask leaves the button number in bits 8 to 11: MB_DEFBUTTON2 is 0x100 and gives index 1.
  // MB_DEFBUTTON3 on a Yes/No box gives 2, which is out of range, so the first button is used.
  std::size_t wanted = (flags & MB_DEFMASK) >> 8;
  plan.defaultButton = wanted < plan.buttons.size() ? wanted : 0;
  plan.hasCancel = std::any_of(plan.buttons.begin(), plan.buttons.end(),
                               [](const MessageBoxButton& b) { return b.id == IDCANCEL; });
  plan.icon = IconOf(flags & MB_ICONMASK);
  return plan;
}

DialogLayout LayOutMessageBox(const std::string& text, const std::string& caption,
                              MessageBoxPlan& plan) {
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  const bool icon = plan.icon != nullptr;
  const int lineHeight = SystemTextMetrics().tmHeight;
  // Text wraps at half the screen but at no less than 160 pixels: a width of 1024 gives 512, one
  // of 300 gives 160.
  SIZE measured = Measure(text, std::max(160, screenW / 2), lineHeight);
  int textLeft = kMargin + (icon ? kIconSize + kIconGap : 0);
  // Text lower than the icon is centred beside it: a height of 16 gives 16 + (32 - 16) / 2 = 24.
  // The content then ends at the icon's bottom, 48, not the text's, 40.
  int textTop = kMargin + (icon && measured.cy < kIconSize ? (kIconSize - measured.cy) / 2 : 0);
  int contentBottom = std::max(icon ? kMargin + kIconSize : 0, textTop + measured.cy);

  // All buttons share one width, that of the widest label plus 24, and at least 72.
  int buttonWidth = kButtonWidth;
  for (const MessageBoxButton& b : plan.buttons)
    buttonWidth = std::max(buttonWidth, TextWidth(b.text) + 24);
  const int count = static_cast<int>(plan.buttons.size());
  int buttonsWidth = count * buttonWidth + (count - 1) * kButtonGap;
  // The widest of text, button row and caption decides. Three buttons of 72 need 3 * 72 + 2 * 12 =
  // 240, so 272 with the margins.
  int width = std::max({textLeft + measured.cx + kMargin, buttonsWidth + 2 * kMargin,
                        TextWidth(caption) + kCaptionRoom});
  int buttonTop = contentBottom + kButtonsAbove;
  int height = buttonTop + kButtonHeight + kBottomMargin;
  // Possible only now that the final width is known; beside an icon the text stays at the left.
  if (!icon) textLeft = (width - measured.cx) / 2;

  DialogLayout layout;
  // The system menu's Close is Cancel: a box without Cancel offers no Close, so the window
  // manager shows no close button that would do nothing.
  layout.style = plan.hasCancel ? kBoxStyle : kBoxStyle & ~WS_SYSMENU;
  layout.caption = caption;
  layout.backgroundKind = CTLCOLOR_MSGBOX;
  int frame = FrameThickness(kBoxStyle, false);
  int outerW = width + 2 * frame, outerH = height + 2 * frame + kCaptionHeight;
  // The outer window is centred, then the frame and caption are added to reach the client origin;
  // RunDialog takes them off again when it creates the window.
  int left = (screenW - outerW) / 2 + frame, top = (screenH - outerH) / 2 + frame + kCaptionHeight;
  layout.client = {left, top, left + width, top + height};
  // SS_NOPREFIX matches DT_NOPREFIX in Measure, so an "&" in the message is drawn as measured and
  // is not taken for a mnemonic.
  layout.controls.push_back({kTextId, "static", text,
                             {textLeft, textTop, textLeft + measured.cx, textTop + measured.cy},
                             WS_VISIBLE | WS_GROUP | SS_NOPREFIX | (icon ? SS_LEFT : SS_CENTER)});
  int x = (width - buttonsWidth) / 2;
  for (int i = 0; i < count; ++i) {
    bool isDefault = static_cast<std::size_t>(i) == plan.defaultButton;
    // WS_GROUP on the first button alone ends the text's group and puts all the buttons in one, so
    // the arrow keys move among them and wrap. BS_DEFPUSHBUTTON is what CreateControls looks for
    // when it records the default id.
    DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                  (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    layout.controls.push_back({plan.buttons[i].id, "button", plan.buttons[i].text,
                               {x, buttonTop, x + buttonWidth, buttonTop + kButtonHeight}, style});
    x += buttonWidth + kButtonGap;
  }
  plan.iconAt = {kMargin, kMargin};
  return layout;
}

}  // namespace win::core
