// The environment, the user, the clocks the kernel and the help viewer ask about, and the
// diagnostic line to standard error.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

#include "backend/system.h"

namespace backend::os {

// A variable that is set but empty gives an empty string, while an unset one gives nullopt.
std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// Looks up the real user id in the password database, so the HOME variable has no influence here.
std::optional<std::string> UserHomeFolder() {
  const passwd* user = getpwuid(getuid());
  if (user == nullptr || user->pw_dir == nullptr) return std::nullopt;
  return std::string(user->pw_dir);
}

std::optional<std::string> ProgramPath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::nullopt;
  // readlink writes no terminating zero, so the string is built from the returned length.
  return std::string(path, static_cast<std::size_t>(length));
}

unsigned EffectiveUserId() { return static_cast<unsigned>(geteuid()); }

// This clock follows changes to the system time and can step backwards, so differences between
// readings need not be elapsed time.
std::int64_t WallClockSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec);
}

void WriteDiagnostic(const std::string& line) {
  std::fprintf(stderr, "bemaze: %s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace backend::os
