#include "help/file_url.h"

#include <string_view>

namespace win::help {
namespace {

// keepSlash leaves a path's separators readable; in an anchor "/" becomes %2F.
void AppendEscaped(std::string& url, std::string_view text, bool keepSlash) {
  constexpr char hex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // Unsigned, so that a byte above 0x7F gives valid indexes into hex: 0xE9 becomes %E9.
    const unsigned char byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                       byte == '_' || byte == '~' || (keepSlash && byte == '/');
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += hex[byte >> 4];
      url += hex[byte & 0x0F];
    }
  }
}

}  // namespace

std::string FileUrl(const std::string& path, const std::string& anchor) {
  std::string url = "file://";
  AppendEscaped(url, path, true);
  if (!anchor.empty()) {
    url += '#';
    AppendEscaped(url, anchor, false);
  }
  return url;
}

}  // namespace win::help
