/*
 * Converts the computer players' settings between computerSettings and one-digit text in a section
 * of an ini file. Reading fills the global directly, while the entries to save are appended to the
 * caller's list.
 */
#include "app/computer_settings.h"

#include <cstring>

#include "engine/computer_player.h"
#include "win/kernel.h"

using namespace win;

namespace {

constexpr const char* PlayerKeys[MaxPlayers] = {"Computer1", "Computer2", "Computer3",
                                                "Computer4", "Computer5", "Computer6"};
constexpr const char* MemoryKey = "ComputerMemory";
constexpr const char* Digits[] = {"0", "1", "2"};

// The digit 0 to last the value is, exactly; -1 for anything else or a missing key.
int ReadDigit(const char* section, const char* key, int last, const char* fileName) {
  // Room for three characters keeps a longer value from passing as a digit: "10" is read whole and
  // matches neither "1" nor "0".
  char value[4] = "";
  GetPrivateProfileString(section, key, "", value, sizeof value, fileName);
  for (int digit = 0; digit <= last; ++digit)
    if (std::strcmp(value, Digits[digit]) == 0) return digit;
  return -1;
}

}  // namespace

void ReadComputerSettings(const char* section, const char* fileName) {
  computerSettings = DefaultComputerSettings;
  for (int i = 0; i < MaxPlayers; ++i)
    computerSettings.playedByComputer[i] =
        ReadDigit(section, PlayerKeys[i], 1, fileName) == 1;
  const int memory = ReadDigit(section, MemoryKey, 2, fileName);
  // On -1 the memory keeps the default assigned at the top.
  if (memory >= 0) computerSettings.memory = static_cast<ComputerMemory>(memory);
}

void AddComputerSettingsEntries(const ComputerSettings& settings,
                                std::vector<SettingsEntry>& entries) {
  for (int i = 0; i < MaxPlayers; ++i)
    entries.push_back({PlayerKeys[i], Digits[settings.playedByComputer[i] ? 1 : 0]});
  // The memory indexes Digits, so it must stay within 0 to 2.
  entries.push_back({MemoryKey, Digits[static_cast<int>(settings.memory)]});
}
