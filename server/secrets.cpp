#include "server/secrets.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace rooms {

void SystemRandomBytes(std::span<std::uint8_t> bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      // Without the random device a secret would be guessable: better no server than that.
      std::abort();
    }
  }
}

}  // namespace rooms
