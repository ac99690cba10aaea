// Basic types of the window system: integers of the sizes the game's records use, handles,
// rectangles and points, and the packing helpers for message parameters.
#pragma once

#include <cstddef>
#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using BOOL = int;
using WPARAM = std::uint16_t;  // 16 bits, as the game's messages pack them
// lParam carries two packed 16-bit words (MAKELPARAM) or a pointer (WM_CREATE, WM_SETTEXT,
// WM_NCCALCSIZE): it always was as wide as a data pointer, so here it is pointer-sized. Packed
// values use its low 32 bits.
using LPARAM = std::intptr_t;
using LRESULT = std::int32_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// A handle is a small integer checked by every call that takes it; 0 is "no object".
// Each kind is its own type so that a pen cannot be passed where a window is expected.
template <class Tag>
struct Handle {
  std::uint16_t value = 0;
  constexpr Handle() = default;
  constexpr Handle(std::nullptr_t) {}  // lets `h = 0` and `h == 0` read as they always did
  constexpr explicit Handle(std::uint16_t v) : value(v) {}
  template <class Other>
  constexpr explicit Handle(Handle<Other> other) : value(other.value) {}  // the classic cast
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;
};

using HWND = Handle<struct WindowTag>;
using HINSTANCE = Handle<struct InstanceTag>;
using HMENU = Handle<struct MenuTag>;
using HACCEL = Handle<struct AccelTag>;
using HICON = Handle<struct IconTag>;
using HCURSOR = Handle<struct CursorTag>;
using HDC = Handle<struct DcTag>;
using HGLOBAL = Handle<struct GlobalTag>;
using HLOCAL = Handle<struct LocalTag>;

// GDI objects share one handle space; HGDIOBJ is any of them, and each specific handle
// converts to it implicitly (SelectObject, DeleteObject take either).
struct HGDIOBJ : Handle<struct GdiTag> {
  using Handle::Handle;
  template <class Tag>
  constexpr HGDIOBJ(Handle<Tag> h) : Handle(h.value) {}
};
using HPEN = Handle<struct PenTag>;
using HBRUSH = Handle<struct BrushTag>;
using HFONT = Handle<struct FontTag>;
using HBITMAP = Handle<struct BitmapTag>;
using HRGN = Handle<struct RegionTag>;

using HFILE = int;  // file handles are plain integers; HFILE_ERROR is -1
inline constexpr HFILE HFILE_ERROR = -1;

struct RECT {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend constexpr bool operator==(const RECT&, const RECT&) = default;
};
struct POINT {
  int x = 0, y = 0;
  friend constexpr bool operator==(const POINT&, const POINT&) = default;
};
struct SIZE {
  int cx = 0, cy = 0;
};
using LPRECT = RECT*;
using LPCSTR = const char*;
using LPSTR = char*;

template <class Integer>
constexpr WORD LOWORD(Integer l) {
  return static_cast<WORD>(static_cast<std::uint64_t>(l) & 0xFFFF);
}
template <class Integer>
constexpr WORD HIWORD(Integer l) {
  return static_cast<WORD>((static_cast<std::uint64_t>(l) >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD w) { return static_cast<BYTE>(w & 0xFF); }
constexpr LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
         (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Resource names: MAKEINTRESOURCE(id) gives a name that is really a number.
inline LPCSTR MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
  return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

}  // namespace win
