// Waiting for the program instead of sleeping: a condition is polled every few milliseconds
// until it holds or the time is up, so a test is as fast as the program and no faster.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace e2e {

using Milliseconds = std::chrono::milliseconds;
inline constexpr Milliseconds DefaultTimeout{5000};
inline constexpr Milliseconds PollInterval{10};

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout = DefaultTimeout,
               Milliseconds interval = PollInterval);

// Polls until `probe` gives a value; the value, or nothing at the timeout.
template <class T>
std::optional<T> WaitFor(const std::function<std::optional<T>()>& probe, Milliseconds timeout = DefaultTimeout,
                         Milliseconds interval = PollInterval) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (std::optional<T> value = probe()) return value;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(interval);
  }
}

}  // namespace e2e
