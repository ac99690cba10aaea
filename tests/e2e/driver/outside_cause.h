// A failure whose cause lies outside the program under test (the private X server would not
// come up, ...). tools/run_e2e.sh tries such a test again; any other failure counts at once.
#pragma once

#include <string>

namespace e2e {

// Writes the cause down for the runner ($BEMAZE_E2E_OUTSIDE_CAUSE names the file) and into
// the test's output. Say only what is known to lie outside the program.
void NoteOutsideCause(const std::string& cause);

}  // namespace e2e
