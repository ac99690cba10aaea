// DialogBox: a dialog from the program's template, laid out in dialog units of the system font.
#include "core/resources.h"
#include "user/controls/control_look.h"
#include "user/dialogs/dialog_records.h"
#include "win/gdi.h"

namespace win::core {
namespace {

// units * base / divisor, rounded to the nearest as the environment's MulDiv rounds.
int ToPixels(int units, int base, int divisor) {
  long long product = static_cast<long long>(units) * base;
  long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor
                                       : -((-product + half) / divisor));
}

struct BaseUnits {
  int x = 0, y = 0;
  int X(int units) const { return ToPixels(units, x, 4); }
  int Y(int units) const { return ToPixels(units, y, 8); }
};

BaseUnits SystemBaseUnits() {
  LONG units = GetDialogBaseUnits();
  return {LOWORD(units), HIWORD(units)};
}

// The template's x, y place the client area, from the owner's client origin.
DialogLayout LayoutOf(const res::DialogResource& t, HWND owner) {
  BaseUnits u = SystemBaseUnits();
  POINT origin{};
  if (owner) ClientToScreen(owner, &origin);
  DialogLayout layout;
  layout.style = t.style;
  int left = origin.x + u.X(t.x), top = origin.y + u.Y(t.y);
  layout.client = {left, top, left + u.X(t.cx), top + u.Y(t.cy)};
  layout.caption = t.caption != nullptr ? t.caption : "";
  for (const res::DialogItem& item : t.items) {
    ControlLayout c;
    c.id = item.id;
    c.className = item.className != nullptr ? item.className : "";
    c.text = item.text != nullptr ? item.text : "";
    c.rect = {u.X(item.x), u.Y(item.y), u.X(item.x) + u.X(item.cx), u.Y(item.y) + u.Y(item.cy)};
    c.style = item.style;
    layout.controls.push_back(c);
  }
  return layout;
}

}  // namespace
}  // namespace win::core

namespace win {
using namespace core;

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                   LPARAM initParam) {
  const res::DialogResource* t = FindDialog(templateName);
  if (t == nullptr || procedure == nullptr) return -1;  // nothing could ever end it
  if (owner && !IsWindow(owner)) owner = HWND();
  return RunDialog(LayoutOf(*t, owner), instance, owner, procedure, initParam);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure) {
  return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

LONG GetDialogBaseUnits() {
  TEXTMETRIC tm = SystemTextMetrics();
  return MAKELONG(static_cast<WORD>(tm.tmAveCharWidth), static_cast<WORD>(tm.tmHeight));
}

void MapDialogRect(HWND, RECT* rect) {
  if (rect == nullptr) return;
  BaseUnits u = SystemBaseUnits();
  *rect = {u.X(rect->left), u.Y(rect->top), u.X(rect->right), u.Y(rect->bottom)};
}

}  // namespace win
