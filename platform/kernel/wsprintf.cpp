// wsprintf: our own formatter. The program's formats never reach the C library's printf.
#include <cstddef>

#include "win/kernel.h"

namespace win {
namespace {

// Collects output up to the limit and always leaves room for the NUL.
struct Output {
  // The caller's buffer; it must have room for WSPRINTF_LIMIT characters, as no size is passed in.
  char* out;
  int length = 0;
  void Put(char c) {
    // Once full, further characters are dropped but formatting runs on. length stops at
    // WSPRINTF_LIMIT - 1, the last index, which the NUL then takes.
    if (length < WSPRINTF_LIMIT - 1) out[length++] = c;
  }
  void Put(const char* text, int count) {
    for (int i = 0; i < count; ++i) Put(text[i]);
  }
};

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
};

// Zeros go between sign and body, spaces outside both: width 6 with zero padding turns -42 into
// "-00042" (6 - 2 - 1 = 3 zeros). Left alignment overrides zero padding. A body wider than the
// field makes the padding negative, so the loops do nothing and the body is not cut.
void PutPadded(Output& output, const Conversion& conversion, const char* sign, const char* body,
               int bodyLength) {
  const int signLength = sign[0] != '\0' ? 1 : 0;
  const int padding = conversion.width - bodyLength - signLength;
  if (!conversion.leftAlign && !conversion.zeroPad) {
    for (int i = 0; i < padding; ++i) output.Put(' ');
  }
  output.Put(sign, signLength);
  if (!conversion.leftAlign && conversion.zeroPad) {
    for (int i = 0; i < padding; ++i) output.Put('0');
  }
  output.Put(body, bodyLength);
  if (conversion.leftAlign) {
    for (int i = 0; i < padding; ++i) output.Put(' ');
  }
}

// Digits of value in the base, most significant first; returns their count.
int Digits(unsigned long long value, unsigned base, bool upper, char (&digits)[24]) {
  const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[24];
  int count = 0;
  // The body runs at least once, so 0 gives one digit. A 64-bit value has at most 20 decimal
  // digits, which fits in 24; no NUL is added.
  do {
    reversed[count++] = symbols[value % base];
    value /= base;
  } while (value != 0);
  for (int i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  return count;
}

}  // namespace

int wvsprintf(LPSTR output, LPCSTR format, std::va_list arguments) {
  if (output == nullptr) return 0;
  Output out{output};
  const char* p = format != nullptr ? format : "";
  while (*p != '\0') {
    if (*p != '%') {
      out.Put(*p++);
      continue;
    }
    const char* start = p++;
    Conversion conversion;
    // Zeros count as flags only before the width starts: in "%010d" the first 0 is the flag and
    // the width is 10.
    for (; *p == '-' || *p == '0'; ++p) {
      if (*p == '-') conversion.leftAlign = true;
      else conversion.zeroPad = true;
    }
    for (; *p >= '0' && *p <= '9'; ++p) {
      // The width stops growing once it reaches the limit, so a long run of digits cannot overflow
      // the int; the remaining digits are still skipped.
      if (conversion.width < WSPRINTF_LIMIT) conversion.width = conversion.width * 10 + (*p - '0');
    }
    if (*p == 'l') ++p;  // LONG is an int here: the size prefix changes nothing
    char digits[24];
    switch (*p) {
      case 'd':
      case 'i': {
        const long long value = va_arg(arguments, int);
        // Widened to long long first, because the most negative int has no positive counterpart in
        // int.
        const unsigned long long magnitude =
            value < 0 ? static_cast<unsigned long long>(-value) : static_cast<unsigned long long>(value);
        PutPadded(out, conversion, value < 0 ? "-" : "", digits, Digits(magnitude, 10, false, digits));
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        const unsigned value = va_arg(arguments, unsigned);
        const unsigned base = *p == 'u' ? 10 : 16;
        PutPadded(out, conversion, "", digits, Digits(value, base, *p == 'X', digits));
        break;
      }
      case 'c': {
        const char c = static_cast<char>(va_arg(arguments, int));
        // Zero padding is for numbers; characters and strings are padded with spaces.
        conversion.zeroPad = false;
        PutPadded(out, conversion, "", &c, 1);
        break;
      }
      case 's': {
        const char* text = va_arg(arguments, const char*);
        if (text == nullptr) text = "(null)";
        conversion.zeroPad = false;
        PutPadded(out, conversion, "", text, lstrlen(text));
        break;
      }
      case '%':
        out.Put('%');
        break;
      default:
        // Not a conversion we know: the text stands as written and takes no argument.
        out.Put(start, static_cast<int>(p - start));
        // The format ended inside a conversion. Going back to the loop test leaves p on the NUL,
        // where the ++p below would step past it.
        if (*p == '\0') continue;
        out.Put(*p);
        break;
    }
    ++p;
  }
  output[out.length] = '\0';
  return out.length;
}

int wsprintf(LPSTR output, LPCSTR format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const int length = wvsprintf(output, format, arguments);
  va_end(arguments);
  return length;
}

}  // namespace win
