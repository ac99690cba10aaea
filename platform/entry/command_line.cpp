/*
 * Turns the arguments into an answer that holds an exit code and the texts for both output
 * streams, without printing or starting anything itself. The arguments are classified in turn: the
 * first unknown one ends the scan with a misuse answer, and a completed scan yields the help or
 * version text.
 */
#include "entry/command_line.h"

#include <string_view>

namespace entry {
namespace {

constexpr std::string_view usage =
    "Usage: bemaze [OPTION]\n"
    "Bemazement, a pair-matching memory game for one to six players.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  -V, --version  print the version and exit\n"
    "\n"
    "With no option the game starts. Settings and the Hall of Fame are kept in\n"
    "$XDG_CONFIG_HOME/bemazement (by default ~/.config/bemazement).\n"
    "BEMAZE_SCALE=N (1 to 8) draws every pixel of the game N times as large.\n"
    "The manual page bemaze(6) tells more.\n";

enum class Option { Help, Version, Unknown };

Option Recognise(std::string_view argument) {
  if (argument == "-h" || argument == "--help") return Option::Help;
  if (argument == "-V" || argument == "--version") return Option::Version;
  return Option::Unknown;
}

CommandLineAnswer Misuse(std::string_view argument) {
  // A lone "-" has size 1 and is reported as an unexpected argument, while "-x" is an unrecognized
  // option.
  const bool looksLikeOption = argument.size() > 1 && argument.front() == '-';
  CommandLineAnswer answer;
  answer.exitCode = 2;
  answer.standardError = "bemaze: ";
  answer.standardError += looksLikeOption ? "unrecognized option '" : "unexpected argument '";
  answer.standardError.append(argument);
  answer.standardError += "'\n";
  answer.standardError.append(usage);
  return answer;
}

}  // namespace

CommandLineAnswer AnswerCommandLine(int argc, const char* const* argv) {
  CommandLineAnswer answer;
  if (argc <= 1) {
    answer.startGame = true;
    return answer;
  }
  // A misuse anywhere on the line wins, so that a script learns of it; then help before version.
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    // A string_view must not be built from a null pointer, so a null entry is replaced first.
    const std::string_view argument = argv[i] != nullptr ? argv[i] : "";
    const Option option = Recognise(argument);
    if (option == Option::Unknown) return Misuse(argument);
    help = help || option == Option::Help;
  }
  // Only help and version options get this far, so without help the version was asked for.
  answer.standardOutput = help ? std::string(usage) : "bemaze (Bemazement) " BEMAZE_VERSION "\n";
  return answer;
}

}  // namespace entry
