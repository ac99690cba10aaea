// Compiled by closed_doors_test.cmake once as it stands, which must build, and once for each
// PROBE_<door>, which must fail on that door.
#include <algorithm>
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

#if defined(PROBE_getenv)
const char* Probe() { return std::getenv("HOME"); }
#elif defined(PROBE_rand)
int Probe() { return std::rand(); }
#elif defined(PROBE_srand)
void Probe() { srand(1); }
#elif defined(PROBE_time)
long Probe() { return ::time(nullptr); }
#elif defined(PROBE_clock)
long Probe() { return static_cast<long>(std::clock()); }
#elif defined(PROBE_exit)
void Probe() { std::exit(0); }
#elif defined(PROBE_abort)
void Probe() { std::abort(); }
#elif defined(PROBE_fopen)
auto Probe() { return &std::fopen; }
#elif defined(PROBE_system)
int Probe() { return std::system("true"); }
#elif defined(PROBE_popen)
auto Probe() { return popen("true", "r"); }
#elif defined(PROBE_printf)
int Probe() { return std::printf("x"); }
#elif defined(PROBE_fprintf)
int Probe() { return std::fprintf(stderr, "x"); }
#endif
