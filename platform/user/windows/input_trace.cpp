// The lines of the input trace. Each is written only when the player turned the trace on.
#include "user/windows/input_trace.h"

namespace win::core {
namespace {

using backend::EventType;

// Digits come out lowest first, so each goes in at the front, and the loop runs at least twice: 13
// gives D, then 0, hence "0x0D".
std::string Hex(unsigned value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[value & 15]);
    value >>= 4;
  } while (value != 0 || text.size() < 2);
  return "0x" + text;
}

std::string ButtonName(int button) {
  return button == 1 ? "left" : button == 3 ? "right" : "button " + std::to_string(button);
}

// Each name ends in a plus so that the key's code can follow directly, as in "Shift+Ctrl+0x41".
std::string ModifierNames(unsigned mods) {
  std::string names;
  if (mods & backend::ModShift) names += "Shift+";
  if (mods & backend::ModCtrl) names += "Ctrl+";
  if (mods & backend::ModAlt) names += "Alt+";
  return names;
}

}  // namespace

std::string TracedPoint(POINT p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

std::string TracedWindowName(const Window& w) {
  return "window " + std::to_string(w.handle.value) + " (" +
         (w.windowClass ? w.windowClass->name : std::string("no class")) + ")";
}

// Mouse moves and a trace that is off return before the line is put together. It gives the point
// twice, relative to the surface and on the screen; for an event dropped because its surface has
// no window, the screen point reads (0, 0), as that entry is made with an empty cursor.
void TraceButton(const InputEntry& entry, const std::string& outcome) {
  const backend::Event& e = entry.event;
  const bool press = e.type == EventType::MouseDown;
  if (!(press || e.type == EventType::MouseUp) || !backend::InputTraceOn()) return;
  backend::TraceInput(ButtonName(e.button) + (press ? " press" : " release") + " at " + TracedPoint({e.x, e.y}) +
                      " of surface " + std::to_string(e.surface) + ", " + TracedPoint(entry.cursor) +
                      " on the screen: " + outcome);
}

// The key is written as its virtual key code in hexadecimal, after the modifiers that came with
// the event.
void TraceKey(const backend::Event& e, const std::string& outcome) {
  if (!backend::InputTraceOn()) return;
  backend::TraceInput("key " + ModifierNames(e.mods) + Hex(e.key) +
                      (e.type == EventType::KeyDown ? " press" : " release") + (e.repeat ? " (repeat)" : "") +
                      " of surface " + std::to_string(e.surface) + ": " + outcome);
}

}  // namespace win::core
