// Windows-1252, the program's text, and UTF-8, the desktop's.
#pragma once

#include <string>

namespace win::core {

std::string Cp1252ToUtf8(const std::string& text);
// Characters that Windows-1252 cannot hold are left out.
std::string Utf8ToCp1252(const std::string& text);
// Each character of a UTF-8 text as Windows-1252 (0x00 to 0xFF) or, where the code page has no
// place for it, as its Unicode value, always above 0xFF: so that what cannot be held is refused
// where the player sees it rather than lost on the way. Damaged bytes and the C1 controls
// (U+0080 to U+009F), which nobody types, are left out.
std::u32string Utf8ToCp1252Characters(const std::string& text);
// A Unicode value as UTF-8; nothing for a surrogate or a value beyond U+10FFFF, which no
// character has.
std::string UnicodeToUtf8(char32_t character);

}  // namespace win::core
