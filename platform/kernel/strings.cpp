// The string helpers. A null pointer reads as an empty string and is never written through,
// so a slip in the program cannot crash it here.
#include <cstring>

#include "win/kernel.h"

namespace win {

int lstrlen(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
  if (destination == nullptr) return nullptr;
  const int length = lstrlen(source);
  if (length > 0) std::memmove(destination, source, static_cast<std::size_t>(length));
  destination[length] = '\0';
  return destination;
}

LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size) {
  if (destination == nullptr || size <= 0) return destination;
  int length = 0;
  while (source != nullptr && length < size - 1 && source[length] != '\0') ++length;
  if (length > 0) std::memmove(destination, source, static_cast<std::size_t>(length));
  destination[length] = '\0';
  return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
  if (destination == nullptr) return nullptr;
  lstrcpy(destination + lstrlen(destination), source);
  return destination;
}

int lstrcmp(LPCSTR a, LPCSTR b) {
  const unsigned char* x = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
  const unsigned char* y = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
  while (*x != '\0' && *x == *y) {
    ++x;
    ++y;
  }
  return static_cast<int>(*x) - static_cast<int>(*y);
}

}  // namespace win
