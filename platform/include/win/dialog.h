// Dialog boxes from the program's templates, the standard controls ("button", "static",
// "edit") and message boxes.
//
// A modal dialog or message box runs a nested message loop that dispatches to every window
// (timers and repaints keep flowing) but translates no accelerator; its owner's top-level
// window is disabled meanwhile. Owner 0 disables every top-level window of the program, so a
// box without an owner is modal all the same and nothing underneath can be clicked into while
// the code that opened it waits.
//
// Keyboard, as the environment's dialog manager: Tab and Shift+Tab move through the visible,
// enabled WS_TABSTOP controls (an edit field reached so has its whole text selected); arrow
// keys move within a WS_GROUP group (a radio button reached so is clicked); a mnemonic ("&x")
// with Alt, or alone when the focus is not in an edit field, clicks its button or focuses the
// control after its static text; Enter sends WM_COMMAND with the focused push button's id, the
// default push button's (BS_DEFPUSHBUTTON) or IDOK; Esc sends IDCANCEL. The dialog procedure
// decides what they do.
#pragma once

#include "win/user.h"

namespace win {

// Returns TRUE for a message it handled, FALSE for the default dialog handling. For
// WM_CTLCOLOR the result is the brush (its handle's value), 0 for the default colours.
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// --- Dialog boxes ------------------------------------------------------------------------------
// Builds the dialog from its template (positions in dialog units; the template's x, y place the
// client area from the owner's client origin), creates the controls, sends WM_INITDIALOG
// (wParam: the first tab stop, which gets the focus when the procedure returns TRUE; lParam:
// initParam), shows the dialog, runs the modal loop until EndDialog, destroys it, re-enables
// and re-activates the owner and returns EndDialog's result; -1 when the template or the
// procedure is missing or the window cannot be made.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                   LPARAM initParam);
// The modal loop ends before its next message; FALSE for a window that is no dialog.
BOOL EndDialog(HWND dialog, int result);
// Handles the dialog keys of a message for `dialog` or one of its controls, and translates and
// dispatches any other message of theirs. FALSE for messages of other windows.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// LOWORD: the system font's average character width (a horizontal dialog unit is a quarter of
// it); HIWORD: its height (a vertical unit is an eighth).
LONG GetDialogBaseUnits();
// Dialog units to pixels, rounded as the environment rounds (MulDiv).
void MapDialogRect(HWND dialog, RECT* rect);

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most size - 1 characters and a NUL; returns the characters copied.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The decimal number the text holds (blanks first allowed); *translated FALSE when it holds
// none or one out of range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
// Checks `check` and unchecks every other button whose id lies in first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// WM_GETDLGCODE: what a control wants of the keyboard.
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;
inline constexpr UINT DLGC_HASSETSEL = 0x0008;
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr UINT DLGC_RADIOBUTTON = 0x0040;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT DLGC_STATIC = 0x0100;
inline constexpr UINT DLGC_BUTTON = 0x2000;

// --- Buttons: "button" -------------------------------------------------------------------------
// A click (mouse press and release inside, Space, a mnemonic, an arrow onto a radio button)
// sends WM_COMMAND (id, MAKELPARAM(button, BN_CLICKED)) to the parent, dialog or not.
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;  // wParam: 0 unchecked, 1 checked
inline constexpr UINT BM_GETSTATE = WM_USER + 2;  // the check, | 0x4 pressed, | 0x8 focused
inline constexpr UINT BM_SETSTATE = WM_USER + 3;  // wParam: TRUE shows it pressed
inline constexpr UINT BM_SETSTYLE = WM_USER + 4;  // wParam: BS_*; lParam: TRUE redraws
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;
inline constexpr UINT BST_PUSHED = 0x0004;
inline constexpr UINT BST_FOCUS = 0x0008;

// --- Static controls: "static" -----------------------------------------------------------------
inline constexpr DWORD SS_NOPREFIX = 0x80;  // "&" is shown as it is

// --- Edit fields: "edit" (single line) ---------------------------------------------------------
// Windows-1252 text; a character the code page cannot hold, and typing beyond the limit (or,
// without ES_AUTOHSCROLL, beyond the width), is refused with MessageBeep. Ctrl+A selects all,
// Ctrl+C / Ctrl+X / Ctrl+V copy, cut and paste through the desktop's clipboard. Changes made by
// the user send WM_COMMAND (id, MAKELPARAM(edit, EN_CHANGE)) to the parent.
inline constexpr UINT EM_GETSEL = WM_USER + 0;      // LOWORD start, HIWORD end
inline constexpr UINT EM_SETSEL = WM_USER + 1;      // lParam: MAKELPARAM(start, end), 32767: end
inline constexpr UINT EM_REPLACESEL = WM_USER + 18; // lParam: LPCSTR
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;  // wParam: characters, 0: the most there is
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_MAXTEXT = 0x0501;

// The "listbox" class, single selection: one line of text a row in the system font, the
// selection shown highlighted; the arrows, Page Up and Down, Home and End move it, a letter moves
// it to the next row starting so, and dragging past the top or bottom edge scrolls. With
// LBS_NOTIFY the parent hears WM_COMMAND (id, MAKELPARAM(list, LBN_SELCHANGE)) when the player
// moves the selection and LBN_DBLCLK at a double click on a row.
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;    // lParam: LPCSTR; the new row's index
inline constexpr UINT LB_RESETCONTENT = WM_USER + 5;
inline constexpr UINT LB_SETCURSEL = WM_USER + 7;    // wParam: the row, -1 none
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;    // LB_ERR when none
inline constexpr UINT LB_GETTEXT = WM_USER + 10;     // wParam: the row; lParam: LPSTR
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;  // wParam: the row
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;

// --- Message boxes -----------------------------------------------------------------------------
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;  // accepted; modal on the owner as any other
inline constexpr UINT MB_TASKMODAL = 0x2000;    // accepted; modal on the owner as any other
inline constexpr UINT MB_TYPEMASK = 0x000F;
inline constexpr UINT MB_ICONMASK = 0x00F0;
inline constexpr UINT MB_DEFMASK = 0x0F00;

// A modal box centred on the screen: the text (line feeds break lines, long lines wrap) beside
// the icon, the buttons "OK", "Cancel", "&Yes", "&No", "&Abort", "&Retry", "&Ignore" as the type
// asks, the caption (null: "Error"). Returns the id of the button chosen (IDOK, IDCANCEL,
// IDYES...), 0 when the box cannot be made. Enter presses the focused (at first the default)
// button; Esc answers IDCANCEL only when there is a Cancel button and is ignored otherwise, so
// a Yes/No box never takes a stray Esc for No.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);

}  // namespace win
