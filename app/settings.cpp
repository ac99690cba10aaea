#include "app/settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/saving.h"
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
  std::string path = WindowsDirectoryText();
  if (!path.empty()) path += "/";
  path += SettingsFile;
  ShowFileProblem(shellState.mainWindow, "Could not save the settings in " + path + ".",
                  "Bemazement", MB_OK | MB_ICONEXCLAMATION);
}

std::string Number(int value) {
  char text[12];
  wsprintf(text, "%d", value);
  return text;
}

// A name slot up to its NUL, or whole when it has none.
std::string NameText(const char (&slot)[PlayerNameSize]) {
  return std::string(slot, std::find(slot, slot + PlayerNameSize, '\0'));
}

struct SettingsEntry {
  const char* key;
  std::string value;  // as the file holds it
};

// Every key of the file with the value the settings give it, in the order they are written.
std::vector<SettingsEntry> EntriesOf(const GameSettings& settings) {
  std::vector<SettingsEntry> entries = {{"BoardSize", Number(settings.boardSize)},
                                        {"NumPlayer", Number(settings.playerCount)},
                                        {"Sound", Number(settings.sound)}};
  for (int i = 0; i < MaxPlayers; ++i)
    entries.push_back({NameKeys[i], NameText(settings.playerNames[i])});
  return entries;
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
  shellState.settingsAsRead = settings;
  // The file is read once, and not again in this run: what the platform kept of it can go.
  WritePrivateProfileString(nullptr, nullptr, nullptr, SettingsFile);
}

// Only the keys whose value this run changed, so that another running copy's changes to the
// others, saved since this copy started, stay; the platform reads the file again and keeps
// every other line. All of them in one replacement of the file: a crash while saving leaves
// the old settings or the new ones, never some of each. On failure the old file stays as it
// was.
bool WriteSettings() {
  const std::vector<SettingsEntry> now = EntriesOf(gameState.settings);
  const std::vector<SettingsEntry> asRead = EntriesOf(shellState.settingsAsRead);
  std::vector<PROFILEENTRY> changed;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i].value != asRead[i].value) changed.push_back({now[i].key, now[i].value.c_str()});
  if (changed.empty()) return true;
  bool written = false;
  if (BeginSaving()) {
    written = WritePrivateProfileEntries(Section, changed.data(), static_cast<int>(changed.size()),
                                         SettingsFile) != FALSE;
    if (!written) ReportSettingsNotSaved();
  }
  EndSaving();
  if (written) shellState.settingsAsRead = gameState.settings;
  return written;
}
