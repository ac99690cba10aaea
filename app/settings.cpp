#include "app/settings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/computer_settings.h"
#include "app/picture_settings.h"
#include "base/saving.h"
#include "base/shell_state.h"
#include "engine/game_state.h"
#include "online/room_client.h"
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
constexpr std::int16_t DefaultBoardSize = 4;
constexpr std::int16_t DefaultPlayerCount = 1;
// BoardSize, NumPlayer, Sound and the six names: the keys every save writes.
constexpr std::size_t SettingsKeyCount = 3 + MaxPlayers;

int ReadNumber(const char* key, int whenMissing) {
  return static_cast<int>(GetPrivateProfileInt(Section, key, whenMissing, SettingsFile));
}

std::int16_t BoardSizeFrom(int value) {
  return value == 4 || value == 6 || value == 8 ? static_cast<std::int16_t>(value)
                                                : DefaultBoardSize;
}

std::int16_t PlayerCountFrom(int value) {
  return value >= 1 && value <= MaxPlayers ? static_cast<std::int16_t>(value) : DefaultPlayerCount;
}

// A missing key reads 1, which is no sound value either: both mean on.
std::int16_t SoundFrom(int value) {
  return static_cast<std::int16_t>(value == SoundOn || value == SoundOff ? value : SoundOn);
}

// The message names the file with its whole path, however deep the folder lies.
void ReportSettingsNotSaved() {
  if (TellIfSaveFolderRefused(SettingsFile)) return;
  OFSTRUCT info;
  OpenFile(SettingsFile, &info, OF_PARSE);
  const std::string path = FileNameInMessages(SettingsFile, info);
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

// Every key of the file with the value the settings give it, in the order they are written:
// the nine, then the computer players', then the pictures'.
std::vector<SettingsEntry> EntriesOf(const GameSettings& settings,
                                     const ComputerSettings& computers,
                                     const PictureSettings& pictures) {
  std::vector<SettingsEntry> entries = {{"BoardSize", Number(settings.boardSize)},
                                        {"NumPlayer", Number(settings.playerCount)},
                                        {"Sound", Number(settings.sound)}};
  for (int i = 0; i < MaxPlayers; ++i)
    entries.push_back({NameKeys[i], NameText(settings.playerNames[i])});
  AddComputerSettingsEntries(computers, entries);
  AddPictureSettingsEntries(pictures, entries);
  return entries;
}

// What a file without the keys reads as.
GameSettings DefaultSettings() {
  GameSettings settings{DefaultBoardSize, DefaultPlayerCount, SoundOn, {}};
  for (int i = 0; i < MaxPlayers; ++i)
    lstrcpyn(settings.playerNames[i], NameKeys[i], PlayerNameSize);
  return settings;
}

void RememberSettingsAsSaved() {
  shellState.settingsAsRead = gameState.settings;
  shellState.computerSettingsAsRead = computerSettings;
  shellState.picturesAsRead = pictureSettings;
}

}  // namespace

void ReadSettings() {
  GameSettings& settings = gameState.settings;
  settings.boardSize = BoardSizeFrom(ReadNumber("BoardSize", DefaultBoardSize));
  settings.playerCount = PlayerCountFrom(ReadNumber("NumPlayer", DefaultPlayerCount));
  settings.sound = SoundFrom(ReadNumber("Sound", 1));
  // The whole slot, so every name the Preferences dialog accepts comes back whole.
  for (int i = 0; i < MaxPlayers; ++i)
    GetPrivateProfileString(Section, NameKeys[i], NameKeys[i], settings.playerNames[i],
                            PlayerNameSize, SettingsFile);
  ReadComputerSettings(Section, SettingsFile);
  ReadPictureSettings(Section, SettingsFile);
  RememberSettingsAsSaved();
  // The file is read once, and not again in this run: what the platform kept of it can go.
  WritePrivateProfileString(nullptr, nullptr, nullptr, SettingsFile);
}

// Every key of the file is written, in its order, so that the file keeps the form its other
// readers know; but only a key whose value this run changed gets this run's value. The others are
// left as the file holds them when the platform reads it again under the folder's hold (the
// default goes only where one is missing), so that another running copy's changes to them, saved
// since this copy started, stay. The computer players' and the pictures' keys are written only
// when changed, so a player who never uses them never finds them in the file. All of it in one
// replacement of the file: a crash while saving leaves the old settings or the new ones, never
// some of each. On failure the old file stays as it was.
bool WriteSettings() {
  // A room's game on the board has the room's board and names: the player's own are saved.
  const std::vector<SettingsEntry> now =
      EntriesOf(PlayersOwnSettings(), PlayersOwnComputerSettings(), pictureSettings);
  const std::vector<SettingsEntry> asRead = EntriesOf(
      shellState.settingsAsRead, shellState.computerSettingsAsRead, shellState.picturesAsRead);
  const std::vector<SettingsEntry> defaults =
      EntriesOf(DefaultSettings(), PlayersOwnComputerSettings(), pictureSettings);
  std::vector<PROFILEENTRY> entries;
  bool anyChanged = false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const bool changed = now[i].value != asRead[i].value;
    anyChanged = anyChanged || changed;
    if (changed) entries.push_back({now[i].key, now[i].value.c_str()});
    else if (i < SettingsKeyCount) entries.push_back({now[i].key, defaults[i].value.c_str(), TRUE});
  }
  if (!anyChanged) return true;
  bool written = false;
  if (BeginSaving()) {
    written = WritePrivateProfileEntries(Section, entries.data(), static_cast<int>(entries.size()),
                                         SettingsFile) != FALSE;
    if (!written) ReportSettingsNotSaved();
  }
  EndSaving();
  if (written) RememberSettingsAsSaved();
  return written;
}
