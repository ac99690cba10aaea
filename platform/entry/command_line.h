// The executable's options, answered before the desktop opens, so that --help and --version
// work without a display. The game itself takes no argument.
#pragma once

#include <string>

namespace entry {

struct CommandLineAnswer {
  bool startGame = false;  // no argument at all: open the desktop and play
  int exitCode = 0;        // when not starting: 0 for --help and --version, 2 for a misuse
  std::string standardOutput;
  std::string standardError;
};

// argv as main() receives it; argv[0] is the program's own name and is not looked at.
CommandLineAnswer AnswerCommandLine(int argc, const char* const* argv);

}  // namespace entry
