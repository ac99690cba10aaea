/*
 * Turns false into nullopt and true into a value, so yes-or-no conditions share WaitFor's polling
 * loop.
 */
#include "e2e/driver/wait.h"

namespace e2e {

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout, Milliseconds interval) {
  return WaitFor<bool>([&]() -> std::optional<bool> { return condition() ? std::optional(true) : std::nullopt; },
                       timeout, interval)
      .has_value();
}

}  // namespace e2e
