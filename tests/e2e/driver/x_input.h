// Real input through the XTest extension: the server moves the pointer and presses buttons
// and keys as a player's hardware would, so the program sees ordinary events.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "e2e/driver/x_connection.h"

namespace e2e {

inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 3;

class XInput {
 public:
  // Nothing when the server lacks XTest.
  static std::unique_ptr<XInput> Create(const XConnection& x);
  ~XInput();  // gives back the keycodes borrowed for characters the keymap lacks
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  // Pointer and buttons at client coordinates of `window`. Each call returns once the server
  // has taken the events; what the program does with them is for a wait to see.
  bool MoveTo(XWindow window, int x, int y);
  bool PressButton(XWindow window, int x, int y, int button = LeftButton);
  bool ReleaseButton(XWindow window, int x, int y, int button = LeftButton);
  bool Click(XWindow window, int x, int y, int button = LeftButton);

  // Keys go to `window`, which gets the keyboard focus first, as a window manager would give
  // it (Xvfb runs none). A chord is key names joined by '+': "F2", "Alt+G", "Ctrl+Shift+Tab",
  // "Return", "Escape", "a"; modifiers Ctrl, Alt, Shift, Super; other names are X keysym names.
  bool PressKeys(XWindow window, const std::string& chord);
  // The same to wherever the keyboard focus is, as a player's keys go on a desktop whose window
  // manager hands the focus on.
  bool PressKeys(const std::string& chord);
  // Types UTF-8 text key by key, with Shift where the keymap needs it; characters the keymap
  // lacks are put on a spare keycode first.
  bool TypeText(XWindow window, const std::string& text);

 private:
  explicit XInput(const XConnection& x) : x_(x) {}
  bool Focus(XWindow window);
  bool MovePointer(XWindow window, int x, int y);
  // The keycode for keysym and whether Shift selects it; 0 when there is none to be had.
  unsigned KeycodeFor(unsigned long keysym, bool* shift);
  bool TapKeysym(unsigned long keysym);
  bool SendKey(unsigned keycode, bool down);

  const XConnection& x_;
  std::map<unsigned long, unsigned> borrowed_;  // keysym -> spare keycode
};

}  // namespace e2e
