// Compiled by closed_doors_test.cmake once as it stands, which must build, and once with
// PROBE_CALL set to one call through a door of forbidden.h, which must fail on that door.
#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

namespace deal_random {
int rand();
}

// What stays free: our own functions and members with the doors' names, and std::remove.
struct Clock {
  int time = 0;
  int exit() const { return time; }
};
int Free() {
  std::vector<int> v{3, 1, 3};
  v.erase(std::remove(v.begin(), v.end(), 3), v.end());
  return Clock{}.exit() + static_cast<int>(v.size() + std::to_string(1).size()) +
         (false ? deal_random::rand() : 0);
}

#ifdef PROBE_CALL
// `list` is there for the one door that takes a va_list.
auto Probe([[maybe_unused]] std::va_list list) { return PROBE_CALL; }
#endif
