// The shape of the program's resources: what resources/ provides and the platform looks up
// (LoadBitmap, LoadIcon, LoadCursor, LoadString, LoadMenu, LoadAccelerators, DialogBox).
// Names are matched without regard to case; a name made with MAKEINTRESOURCE is a number.
#pragma once

#include <span>

#include "win/types.h"

namespace win::res {

// String table: LoadString(instance, id, buffer, size).
struct StringResource {
  UINT id;
  LPCSTR text;  // Windows-1252, "\n" is a line feed
};

// Menu: a flat list in the order of a resource script. PopupBegin opens a popup (its text is
// the popup's title), PopupEnd closes the innermost one.
enum class MenuEntryKind { PopupBegin, Item, Separator, PopupEnd };
struct MenuEntry {
  MenuEntryKind kind;
  LPCSTR text = nullptr;  // "&" marks the mnemonic, "\t" separates the shortcut text
  UINT id = 0;
};
struct MenuResource {
  LPCSTR name;
  std::span<const MenuEntry> entries;
};

// Accelerator table entries: key is a virtual-key code when flags has FVIRTKEY.
struct AccelEntry {
  UINT flags;
  UINT key;
  UINT command;
};
struct AccelResource {
  LPCSTR name;
  std::span<const AccelEntry> entries;
};

// Dialog template: positions and sizes in dialog units of the system font, in template order
// (which is also the tab order).
struct DialogItem {
  UINT id;
  LPCSTR className;  // "button", "static" or "edit"
  LPCSTR text;
  int x, y, cx, cy;
  DWORD style;  // WS_* | BS_* / SS_* / ES_*
};
struct DialogResource {
  LPCSTR name;
  DWORD style;
  int x, y, cx, cy;
  LPCSTR caption;
  std::span<const DialogItem> items;
};

// Files carried inside the executable: BMP files for bitmaps, ICO files for icons, CUR files
// for cursors (the hot spot comes from the file).
enum class BinaryKind { Bitmap, Icon, Cursor };
struct BinaryResource {
  BinaryKind kind;
  LPCSTR name;
  const unsigned char* data;
  unsigned long size;
};

struct ResourceTable {
  std::span<const StringResource> strings;
  std::span<const MenuResource> menus;
  std::span<const AccelResource> accelerators;
  std::span<const DialogResource> dialogs;
  std::span<const BinaryResource> binaries;
};

// Defined by the program's resources library (or by a test that brings its own).
const ResourceTable& ProgramResources();

}  // namespace win::res
