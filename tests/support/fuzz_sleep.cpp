// The fuzzers link the platform's files without a desktop backend or a window system; the one
// wait their saves may make, for another copy's lock, sleeps here, and no session ever ends.
#include <chrono>
#include <thread>

#include "backend/backend.h"
#include "user/windows/session_end.h"

namespace backend {

void Sleep(unsigned ms, bool) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int EndRequested() { return 0; }

}  // namespace backend

namespace win::core {

void EndSessionBySignal(int) {}

}  // namespace win::core
