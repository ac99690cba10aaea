// The keyboard: which window a key goes to (the focus, else the active window as system keys),
// the message it becomes, and the state of every key that GetKeyState reads.
#include <array>
#include <cstdint>

#include "user/windows/input.h"
#include "user/windows/input_trace.h"

namespace win::core {
namespace {

using backend::EventType;

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

std::array<BYTE, 256>& Keys() {
  static std::array<BYTE, 256> keys{};
  return keys;
}

// The key must be at most 0xFF, which ResolveKey checks first. From 0x00 a press gives 0x81, a
// repeat keeps 0x81, the release leaves 0x01, and the next press gives 0x80.
void NoteKey(const backend::Event& e) {
  BYTE& state = Keys()[e.key];
  if (e.type != EventType::KeyDown)
    state = static_cast<BYTE>(state & kToggled);
  else  // a press toggles, a repeat does not
    state = static_cast<BYTE>((state | kDown) ^ (e.repeat ? 0 : kToggled));
}

// An entry that is only looked at is not traced, or one key could leave several lines. The result
// is the false that ResolveKey passes on.
bool Dropped(const backend::Event& e, bool remove, const char* why) {
  if (remove) TraceKey(e, why);
  return false;
}

}  // namespace

void NoteModifiers(unsigned mods) {
  auto& keys = Keys();
  auto set = [&](UINT vk, bool down) {
    // Only the down bit follows the event; the toggle bit survives, since it changes on presses
    // alone.
    keys[vk] = static_cast<BYTE>((keys[vk] & kToggled) | (down ? kDown : 0));
  };
  set(VK_SHIFT, mods & backend::ModShift);
  set(VK_CONTROL, mods & backend::ModCtrl);
  set(VK_MENU, mods & backend::ModAlt);
}

void ResetKeyboardState() { Keys() = {}; }

bool AltWithoutCtrl(unsigned mods) {
  return (mods & backend::ModAlt) && !(mods & backend::ModCtrl);
}

bool ResolveKey(const InputEntry& entry, bool remove, MSG& out) {
  const backend::Event& e = entry.event;
  bool down = e.type == EventType::KeyDown;
  // The Alt key's own event counts as Alt held whatever its modifiers say, so without Ctrl both
  // its press and its release are system keys.
  const unsigned mods = e.key == VK_MENU ? e.mods | backend::ModAlt : e.mods;
  bool alt = (mods & backend::ModAlt) != 0;
  bool system = AltWithoutCtrl(mods) || e.key == VK_F10;
  HWND target = GetFocus();
  const bool focused = bool(target);
  if (!target) {  // no focus: the active window gets the keys as system keys
    target = GetActiveWindow();
    // This leaves alt as it was, so bit 29 stays clear unless Alt is really held. DefWindowProc
    // relies on that: F4 alone, sent here for want of a focus, does not close the window.
    system = true;
  }
  if (e.key == 0 || e.key > 0xFF) return Dropped(e, remove, "no virtual key, dropped");
  Window* w = FindWindow(target);
  if (w == nullptr) return Dropped(e, remove, "no window has the focus or is active, dropped");
  if (TopLevelDisabled(*w))
    return Dropped(e, remove, "its window is disabled (a modal box is up), dropped");
  if (remove) {
    TraceKey(e, "to " + TracedWindowName(*w) +
                    (focused ? ", the focus" : ", the active window (no focus)"));
    // State changes only when the entry leaves the queue, so peeking does not alter GetKeyState.
    // The modifiers go first because they overwrite the down bits of Shift, Ctrl and Alt; the
    // event's own key must have the last word.
    NoteModifiers(e.mods);
    NoteKey(e);
  }
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  std::uint32_t flags = 1;  // repeat count
  if (alt) flags |= 1u << 29;
  // Bit 30 says the key was down before and bit 31 that it is being released: a plain release
  // carries 0xC0000001, a first press with Alt 0x20000001.
  if (!down || e.repeat) flags |= 1u << 30;
  if (!down) flags |= 1u << 31;
  out = MSG{target, message, static_cast<WPARAM>(e.key), static_cast<LPARAM>(flags), entry.time,
            entry.cursor};
  return true;
}

}  // namespace win::core

namespace win {

int GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 0xFF) return 0;
  BYTE state = core::Keys()[static_cast<std::size_t>(virtualKey)];
  // The down bit moves to the sign bit of a 16-bit value, so a held key reads as negative: 0x81
  // becomes 0x8001, which is -32767.
  return static_cast<std::int16_t>(((state & core::kDown) ? 0x8000 : 0) | (state & core::kToggled));
}

}  // namespace win
