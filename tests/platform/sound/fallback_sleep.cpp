// A weak stand-in for the backends' clock (Sleep), which is not in the tree yet, so that the
// sound tests link. The linker never pulls a backend's Sleep in over it: delete this file once
// the clock has landed.
#include <time.h>

#include "backend/backend.h"

namespace backend {

__attribute__((weak)) void Sleep(unsigned ms) {
  timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

}  // namespace backend
