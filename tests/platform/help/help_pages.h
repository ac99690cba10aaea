// The help pages of docs/help that the tests read and show.
#pragma once

#include <filesystem>

inline const std::filesystem::path kFolder = BEMAZE_TEST_HELP_DIR;
inline const char* const kPages[] = {"index.html", "howtoplay.html", "commands.html",
                                     "usinghelp.html"};
