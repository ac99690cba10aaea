// A failure whose cause lies outside the program under test (the private X server would not
// come up, ...). tools/run_e2e.sh tries such a test again; any other failure counts at once.
#pragma once

#include <string>

namespace e2e {

// Writes the cause into the test's output as a line "outside cause: <Suite.Test>: <cause>",
// which the runner reads from ctest's log. Say only what is known to lie outside the program.
void NoteOutsideCause(const std::string& cause);

}  // namespace e2e
