// file:// URLs for local pages, escaped so that any path arrives at the browser unchanged.
#pragma once

#include <string>

namespace win::help {

// path: absolute. anchor: without "#"; none when empty.
std::string FileUrl(const std::string& path, const std::string& anchor);

}  // namespace win::help
