// The fuzzers link the platform's files without a desktop backend; the one wait their saves
// may make, for another copy's lock, sleeps here.
#include <chrono>
#include <thread>

#include "backend/backend.h"

namespace backend {

void Sleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace backend
