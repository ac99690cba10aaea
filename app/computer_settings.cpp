#include "app/computer_settings.h"

#include <cstring>

#include "engine/computer_player.h"

using namespace win;

namespace {

constexpr const char* PlayerKeys[MaxPlayers] = {"Computer1", "Computer2", "Computer3",
                                                "Computer4", "Computer5", "Computer6"};
constexpr const char* MemoryKey = "ComputerMemory";
constexpr const char* Digits[] = {"0", "1", "2"};

// The keys the file held when it was read: they are written back whatever their value.
bool playerKeyInFile[MaxPlayers];
bool memoryKeyInFile;

// The digit 0 to last the value is, exactly; -1 for anything else or a missing key.
int ReadDigit(const char* section, const char* key, int last, const char* fileName, bool& inFile) {
  char value[4] = "";
  GetPrivateProfileString(section, key, "", value, sizeof value, fileName);
  inFile = value[0] != '\0';
  for (int digit = 0; digit <= last; ++digit)
    if (std::strcmp(value, Digits[digit]) == 0) return digit;
  return -1;
}

}  // namespace

void ReadComputerSettings(const char* section, const char* fileName) {
  computerSettings = DefaultComputerSettings;
  for (int i = 0; i < MaxPlayers; ++i)
    computerSettings.playedByComputer[i] =
        ReadDigit(section, PlayerKeys[i], 1, fileName, playerKeyInFile[i]) == 1;
  const int memory = ReadDigit(section, MemoryKey, 2, fileName, memoryKeyInFile);
  if (memory >= 0) computerSettings.memory = static_cast<ComputerMemory>(memory);
}

int ComputerSettingsEntries(PROFILEENTRY* entries) {
  int count = 0;
  for (int i = 0; i < MaxPlayers; ++i) {
    const bool played = computerSettings.playedByComputer[i];
    if (played != DefaultComputerSettings.playedByComputer[i] || playerKeyInFile[i])
      entries[count++] = {PlayerKeys[i], Digits[played ? 1 : 0]};
  }
  const ComputerMemory memory = computerSettings.memory;
  if (memory != DefaultComputerSettings.memory || memoryKeyInFile)
    entries[count++] = {MemoryKey, Digits[static_cast<int>(memory)]};
  return count;
}
