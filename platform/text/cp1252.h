// Windows-1252, the program's text, and UTF-8, the desktop's.
#pragma once

#include <string>

namespace win::core {

std::string Cp1252ToUtf8(const std::string& text);
// Characters that Windows-1252 cannot hold are left out.
std::string Utf8ToCp1252(const std::string& text);

}  // namespace win::core
