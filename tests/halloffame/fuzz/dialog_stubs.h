// What the stand-in dialog manager saw: the texts the last dialog set, by control id.
#pragma once

#include <map>
#include <string>

namespace win {
extern std::map<int, std::string> dialogTexts;
extern int messageBoxesShown;
}  // namespace win
