// Accelerator tables: keys of the main loop that become commands.
#include <vector>

#include "core/resources.h"
#include "win/menu.h"

namespace win {
namespace {

// A table's handle is its place among the program's tables, plus one.
const res::AccelResource* TableOf(HACCEL accelerators) {
  // The handle is one-based so that 0 can mean no table: with three tables, handles 1 to 3 give
  // indexes 0 to 2, and 4 is refused by the range check.
  const auto& tables = res::ProgramResources().accelerators;
  if (!accelerators || accelerators.value > tables.size()) return nullptr;
  return &tables[accelerators.value - 1u];
}

// GetKeyState reports a held key in the top bit of a signed value, so held reads as negative.
bool Held(int key) { return GetKeyState(key) < 0; }

bool Matches(const res::AccelEntry& entry, const MSG& msg) {
  if (entry.flags & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    // Bit 29 of a key message's lParam is set while Alt is down.
    bool alt = (static_cast<std::uint32_t>(msg.lParam) & (1u << 29)) != 0;
    // Modifiers must match exactly, both ways: an entry for Ctrl+S doesn't fire on Ctrl+Shift+S.
    return msg.wParam == entry.key && alt == ((entry.flags & FALT) != 0) &&
           Held(VK_SHIFT) == ((entry.flags & FSHIFT) != 0) &&
           Held(VK_CONTROL) == ((entry.flags & FCONTROL) != 0);
  }
  // A character entry compares the typed code alone; Shift and Ctrl aren't tested, and 'a' and 'A'
  // are different entries.
  return (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) && msg.wParam == entry.key;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  const auto& tables = res::ProgramResources().accelerators;
  // The second bound keeps i + 1 within 16 bits; index 0xFFFF would wrap to handle 0.
  for (std::size_t i = 0; i < tables.size() && i < 0xFFFF; ++i)
    if (core::ResourceNameEquals(name, tables[i].name))
      return HACCEL(static_cast<std::uint16_t>(i + 1));
  return HACCEL();
}

int TranslateAccelerator(HWND window, HACCEL accelerators, MSG* msg) {
  const res::AccelResource* table = TableOf(accelerators);
  if (table == nullptr || msg == nullptr || !IsWindow(window)) return FALSE;
  // The first matching entry wins. The command is sent, so the window has handled it before this
  // returns TRUE; the 1 in the high word of lParam marks it as coming from an accelerator.
  for (const res::AccelEntry& entry : table->entries) {
    if (!Matches(entry, *msg)) continue;
    SendMessage(window, WM_COMMAND, static_cast<WPARAM>(entry.command), MAKELPARAM(0, 1));
    return TRUE;
  }
  return FALSE;
}

}  // namespace win
