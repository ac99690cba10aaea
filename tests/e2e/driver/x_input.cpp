/*
 * Turns pointer moves, clicks, key chords and text into XTest events on the connection the object
 * was created with. Pointer calls translate client coordinates to the root window and move there
 * before a button event. Key calls go from names or characters to keysyms, then through the
 * server's keymap to keycodes. A keysym the keymap lacks is put on an empty keycode and kept in
 * borrowed_, which the destructor undoes, so the connection must outlive the object.
 */
#include "e2e/driver/x_input.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "e2e/driver/x_windows.h"

namespace e2e {
namespace {

constexpr unsigned long UnicodeKeysymBase = 0x01000000;  // X's keysyms for any code point

// Keys go at a fast typist's pace. A burst of them in one go lets SDL, which reads the
// server's current keymap when one of its windows gains the focus, see a Shift that a later
// event of the burst presses, and the program then takes Tab for Shift+Tab.
constexpr std::chrono::milliseconds KeyPace{8};

// Gives the code points, or nothing at the first bad lead byte, cut sequence or wrong continuation
// byte, so that the caller can refuse the text before a key goes out.
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits tell how many bytes follow: 0xC3 has one, 0xE2 two; a continuation
    // byte in this place, such as 0x82, gives -1.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // The remaining length counts the lead byte too, so it must be greater than extra: a lone 0xC3
    // at the end has 1 left and needs 2.
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    // The mask keeps the lead's payload bits. For E2 82 AC it leaves 2, and the loop makes that
    // 0x82 and then 0x20AC, the euro sign.
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = point << 6 | (next & 0x3F);
    }
    points.push_back(point);
    i += extra + 1;
  }
  return points;
}

// Line ends, tabs and backspaces become the keys that make them. U+00EB stays 0xEB, while U+20AC
// becomes 0x010020AC.
unsigned long KeysymForCharacter(char32_t c) {
  switch (c) {
    case '\n': return XK_Return;
    case '\t': return XK_Tab;
    case '\b': return XK_BackSpace;
    default: break;
  }
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;  // Latin-1 keysyms are the code
  return UnicodeKeysymBase | c;
}

// Tries a single character, then the aliases, then X's own names; the last two are case-sensitive.
// 0 means the name is unknown, and PressKeys then fails.
unsigned long KeysymForName(const std::string& name) {
  if (name.size() == 1) {
    // "G" in a chord is the G key, not Shift+G.
    return KeysymForCharacter(static_cast<char32_t>(std::tolower(static_cast<unsigned char>(name[0]))));
  }
  static const std::pair<const char*, unsigned long> aliases[] = {
      {"Ctrl", XK_Control_L}, {"Control", XK_Control_L}, {"Alt", XK_Alt_L}, {"Shift", XK_Shift_L},
      {"Super", XK_Super_L},  {"Enter", XK_Return},      {"Esc", XK_Escape}, {"Space", XK_space},
      {"Del", XK_Delete},     {"Plus", XK_plus}};
  for (const auto& [alias, keysym] : aliases) {
    if (name == alias) return keysym;
  }
  const KeySym keysym = XStringToKeysym(name.c_str());
  return keysym == NoSymbol ? 0 : keysym;
}

// "Ctrl+Shift+Tab" gives three names. In "Ctrl++" the second '+' is found right at start, so the
// result is "Ctrl" and "plus". There is at least one name, if only an empty one, so the caller may
// use back().
std::vector<std::string> SplitChord(const std::string& chord) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t plus; (plus = chord.find('+', start)) != std::string::npos; start = plus + 1) {
    if (plus == start) {  // "Ctrl++": the last key is '+' itself
      parts.push_back("plus");
      return parts;
    }
    parts.push_back(chord.substr(start, plus - start));
  }
  parts.push_back(chord.substr(start));
  return parts;
}

}  // namespace

std::unique_ptr<XInput> XInput::Create(const XConnection& x) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x.Display(), &eventBase, &errorBase, &major, &minor)) return nullptr;
  return std::unique_ptr<XInput>(new XInput(x));
}

XInput::~XInput() {
  for (const auto& [keysym, keycode] : borrowed_) {
    KeySym none[1] = {NoSymbol};
    XChangeKeyboardMapping(x_.Display(), static_cast<int>(keycode), 1, none, 1);
  }
  x_.Sync();
}

// XTest takes screen positions, hence the translation to the root window. If that fails, the
// pointer stays where it was.
bool XInput::MovePointer(XWindow window, int x, int y) {
  XErrorTrap trap(x_);
  int rootX = 0, rootY = 0;
  Window child = 0;
  if (!XTranslateCoordinates(x_.Display(), window, x_.Root(), x, y, &rootX, &rootY, &child)) return false;
  XTestFakeMotionEvent(x_.Display(), DefaultScreen(x_.Display()), rootX, rootY, CurrentTime);
  return !trap.Failed();
}

bool XInput::MoveTo(XWindow window, int x, int y) { return MovePointer(window, x, y); }

// A fake button event carries no position and happens wherever the pointer is, so the move must
// come first and succeed.
bool XInput::PressButton(XWindow window, int x, int y, int button) {
  if (!MovePointer(window, x, y)) return false;
  XErrorTrap trap(x_);
  XTestFakeButtonEvent(x_.Display(), static_cast<unsigned>(button), True, CurrentTime);
  return !trap.Failed();
}

// Moves with the button still down, so a press at one point and a release at another make a drag.
bool XInput::ReleaseButton(XWindow window, int x, int y, int button) {
  if (!MovePointer(window, x, y)) return false;
  XErrorTrap trap(x_);
  XTestFakeButtonEvent(x_.Display(), static_cast<unsigned>(button), False, CurrentTime);
  return !trap.Failed();
}

bool XInput::Click(XWindow window, int x, int y, int button) {
  return PressButton(window, x, y, button) && ReleaseButton(window, x, y, button);
}

bool XInput::Focus(XWindow window) {
  XErrorTrap trap(x_);
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(x_.Display(), &focused, &revert);
  // A window that already has the focus skips the pause, so a run of keys to one window waits only
  // after the first change.
  if (focused == window) return true;
  XSetInputFocus(x_.Display(), window, RevertToParent, CurrentTime);
  if (trap.Failed()) return false;
  std::this_thread::sleep_for(FocusSettle);
  return true;
}

// One pass over the keymap looks for the keysym and notes the first empty keycode on the way. The
// empty one is taken only when the keysym was not found; with neither, the result is 0.
unsigned XInput::KeycodeFor(unsigned long keysym, bool* shift) {
  *shift = false;
  // A borrowed keycode has the keysym in both columns, so it needs no Shift.
  if (const auto it = borrowed_.find(keysym); it != borrowed_.end()) return it->second;
  Display* display = x_.Display();
  int minCode = 0, maxCode = 0, perCode = 0;
  XDisplayKeycodes(display, &minCode, &maxCode);
  KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
  if (map == nullptr) return 0;
  unsigned found = 0, spare = 0;
  for (int code = minCode; code <= maxCode && found == 0; ++code) {
    // The map holds perCode keysyms for each keycode in turn: with minCode 8 and perCode 7,
    // keycode 10 starts at index 14.
    const KeySym* syms = map + static_cast<long>(code - minCode) * perCode;
    bool empty = true;
    for (int column = 0; column < perCode; ++column) empty = empty && syms[column] == NoSymbol;
    if (empty && spare == 0) spare = static_cast<unsigned>(code);
    // Only the plain and the shifted column: others need modifiers this driver does not press.
    for (int column = 0; column < perCode && column < 2; ++column) {
      if (syms[column] != keysym) continue;
      found = static_cast<unsigned>(code);
      *shift = column == 1;
      break;
    }
  }
  XFree(map);
  if (found != 0 || spare == 0) return found;
  KeySym both[2] = {keysym, keysym};
  XChangeKeyboardMapping(display, static_cast<int>(spare), 2, both, 1);
  x_.Sync();
  // Remembered so that the same character reuses its keycode and the destructor can empty it
  // again.
  borrowed_[keysym] = spare;
  return spare;
}

bool XInput::SendKey(unsigned keycode, bool down) {
  return XTestFakeKeyEvent(x_.Display(), keycode, down ? True : False, CurrentTime) != 0;
}

// Presses Shift around the key only when the keysym sits in the shifted column, so callers name
// the character and not the keys for it.
bool XInput::TapKeysym(unsigned long keysym) {
  bool shift = false;
  const unsigned code = KeycodeFor(keysym, &shift);
  if (code == 0) return false;
  bool shiftCode = false;
  const unsigned shiftKey = shift ? KeycodeFor(XK_Shift_L, &shiftCode) : 0;
  XErrorTrap trap(x_);
  if (shiftKey != 0) SendKey(shiftKey, true);
  SendKey(code, true);
  SendKey(code, false);
  if (shiftKey != 0) SendKey(shiftKey, false);
  x_.Sync();
  std::this_thread::sleep_for(KeyPace);
  return !trap.Failed() && (!shift || shiftKey != 0);
}

bool XInput::PressKeys(XWindow window, const std::string& chord) {
  return Focus(window) && PressKeys(chord);
}

// Resolves all modifiers and the last name before it presses anything, so an unknown name leaves
// no key held down.
bool XInput::PressKeys(const std::string& chord) {
  const std::vector<std::string> names = SplitChord(chord);
  std::vector<unsigned> modifiers;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    bool unusedShift = false;
    const unsigned long keysym = KeysymForName(names[i]);
    const unsigned code = keysym == 0 ? 0 : KeycodeFor(keysym, &unusedShift);
    if (code == 0) return false;
    modifiers.push_back(code);
  }
  const unsigned long key = KeysymForName(names.back());
  if (key == 0) return false;
  for (unsigned code : modifiers) SendKey(code, true);
  const bool tapped = TapKeysym(key);
  // Releases in reverse order, and also after a failed tap, since a modifier left down would
  // change all later input.
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) SendKey(*it, false);
  x_.Sync();
  return tapped;
}

// Text that does not decode is refused before the focus moves. A character that cannot be typed
// stops the rest, but those before it have been sent.
bool XInput::TypeText(XWindow window, const std::string& text) {
  const std::optional<std::vector<char32_t>> points = DecodeUtf8(text);
  if (!points || !Focus(window)) return false;
  for (char32_t c : *points) {
    if (!TapKeysym(KeysymForCharacter(c))) return false;
  }
  x_.Sync();
  return true;
}

}  // namespace e2e
