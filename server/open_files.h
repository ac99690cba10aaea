// Each connection is an open file: the server takes as many as the system lets it have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rooms {

// Files of the server's own beside its connections: the listening socket, the event loop's, a
// page's file being sent.
inline constexpr std::uint64_t FilesOfItsOwn = 64;

// Raises this process's limit of open files to `wanted` (the hard limit too, where the process
// may), or else as far as the hard limit. What to tell the operator when it stays below.
std::optional<std::string> RaiseOpenFilesLimit(std::uint64_t wanted);

}  // namespace rooms
