#include "app/settings.h"

#include <string>

#include "app/computer_settings.h"
#include "base/shell_state.h"
#include "engine/game_state.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr const char* SettingsFile = "Bemaze.ini";
constexpr const char* Section = "Bemazement";
// A missing name key gives the key's own name.
constexpr const char* NameKeys[MaxPlayers] = {"Player1", "Player2", "Player3",
                                              "Player4", "Player5", "Player6"};

int ReadNumber(const char* key, int whenMissing) {
  return static_cast<int>(GetPrivateProfileInt(Section, key, whenMissing, SettingsFile));
}

std::int16_t BoardSizeFrom(int value) {
  return static_cast<std::int16_t>(value == 4 || value == 6 || value == 8 ? value : 4);
}

std::int16_t PlayerCountFrom(int value) {
  return static_cast<std::int16_t>(value >= 1 && value <= MaxPlayers ? value : 1);
}

// A missing key reads 1, which is no sound value either: both mean on.
std::int16_t SoundFrom(int value) {
  return static_cast<std::int16_t>(value == SoundOn || value == SoundOff ? value : SoundOn);
}

// The message names the file with its whole path, however deep the folder lies.
void ReportSettingsNotSaved() {
  std::string path;
  if (const UINT room = GetWindowsDirectory(nullptr, 0); room > 0) {
    path.resize(room);
    const UINT length = GetWindowsDirectory(path.data(), room);
    path.resize(length < room ? length : 0);
    if (!path.empty()) path += "/";
  }
  path += SettingsFile;
  const std::string text = "Could not save the settings in " + path + ".";
  MessageBox(shellState.mainWindow, text.c_str(), "Bemazement", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void ReadSettings() {
  GameSettings& settings = gameState.settings;
  settings.boardSize = BoardSizeFrom(ReadNumber("BoardSize", 4));
  settings.playerCount = PlayerCountFrom(ReadNumber("NumPlayer", 1));
  settings.sound = SoundFrom(ReadNumber("Sound", 1));
  // The whole slot, so every name the Preferences dialog accepts comes back whole.
  for (int i = 0; i < MaxPlayers; ++i)
    GetPrivateProfileString(Section, NameKeys[i], NameKeys[i], settings.playerNames[i],
                            PlayerNameSize, SettingsFile);
  ReadComputerSettings(Section, SettingsFile);
  // The file is read once, and not again in this run: what the platform kept of it can go.
  WritePrivateProfileString(nullptr, nullptr, nullptr, SettingsFile);
}

// The nine keys in their order, then the computer players' keys that are due, in one
// replacement of the file: a crash while saving leaves the old settings or the new ones, never
// some of each. On failure the old file stays as it was.
bool WriteSettings() {
  const GameSettings& settings = gameState.settings;
  char boardSize[12], playerCount[12], sound[12];
  wsprintf(boardSize, "%d", settings.boardSize);
  wsprintf(playerCount, "%d", settings.playerCount);
  wsprintf(sound, "%d", settings.sound);
  PROFILEENTRY entries[3 + MaxPlayers + ComputerSettingsKeyCount] = {
      {"BoardSize", boardSize}, {"NumPlayer", playerCount}, {"Sound", sound}};
  for (int i = 0; i < MaxPlayers; ++i) entries[3 + i] = {NameKeys[i], settings.playerNames[i]};
  const int count = 3 + MaxPlayers + ComputerSettingsEntries(entries + 3 + MaxPlayers);
  const bool written = WritePrivateProfileEntries(Section, entries, count, SettingsFile) != FALSE;
  if (!written) ReportSettingsNotSaved();
  return written;
}
