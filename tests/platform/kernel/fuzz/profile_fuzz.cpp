// Arbitrary bytes as "Bemaze.ini", up to megabytes: the profile functions read what the format
// says is there, the program's settings reader takes only valid settings, a written key reads
// back while every other key keeps its value, and the program's save reads back as it was
// saved. Nothing may crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "app/settings.h"
#include "base/shell_state.h"
#include "engine/game_state.h"
#include "kernel/profile_format.h"
#include "support/fuzz_support.h"
#include "win/kernel.h"

namespace win {
extern int messageBoxesShown;
}

namespace {

using namespace win;
using namespace win::profile;
using fuzzsupport::Require;

std::string folder;
constexpr const char* FileName = "Bemaze.ini";

std::string Lower(std::string_view s) {
  std::string lower;
  for (char c : s) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

std::string Trimmed(std::string s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && blank(s[start])) ++start;
  return s.substr(start);
}

// The value of every key of the first section of each name, found in one pass.
std::map<std::pair<std::string, std::string>, std::string> AllValues(std::string_view text) {
  std::map<std::pair<std::string, std::string>, std::string> values;
  std::map<std::string, int> sectionsSeen;
  std::string section;
  bool counts = false;
  LineReader lines(text);
  for (ParsedLine line; lines.Next(line);) {
    if (line.kind == LineKind::Section) {
      section = Lower(line.name);
      counts = ++sectionsSeen[section] == 1;
    } else if (line.kind == LineKind::Entry && counts) {
      values.emplace(std::make_pair(section, Lower(line.name)), std::string(line.value));
    }
  }
  return values;
}

void CheckTheFunctionsReadWhatTheFormatHolds(const std::string& file, const std::string& section,
                                             const std::string& key) {
  char buffer[64];
  const std::optional<std::string> value = FindValue(file, section, key);
  GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer, sizeof buffer, FileName);
  const std::string shown = value ? std::string(value->c_str()).substr(0, sizeof buffer - 1) : "\x01";
  Require(shown == buffer);
  const UINT number = GetPrivateProfileInt(section.c_str(), key.c_str(), -77, FileName);
  Require(number == static_cast<UINT>(value ? ParseInt(*value) : -77));
}

void CheckTheSettingsReaderTakesOnlyValidSettings() {
  gameState = GameState{};
  ReadSettings();
  const GameSettings& s = gameState.settings;
  Require(s.boardSize == 4 || s.boardSize == 6 || s.boardSize == 8);
  Require(s.playerCount >= 1 && s.playerCount <= MaxPlayers);
  Require(s.sound == SoundOn || s.sound == SoundOff);
  for (const char* name : s.playerNames) Require(std::memchr(name, '\0', PlayerNameSize) != nullptr);
}

void CheckAWrittenKeyReadsBackAndTheOthersKeepTheirValues(const std::string& file,
                                                          const std::string& section,
                                                          const std::string& key,
                                                          const std::string& value) {
  Require(WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), FileName));
  const std::string written = fuzzsupport::ReadBytes(folder + "/" + FileName);
  Require(FindValue(written, section, key) == Trimmed(value));
  auto before = AllValues(file);
  auto after = AllValues(written);
  const auto changed = std::make_pair(Lower(Trimmed(section)), Lower(Trimmed(key)));
  before.erase(changed);
  after.erase(changed);
  Require(before == after);
  Require(WithValue(written, section, key, value) == written);
}

// An entry only for a missing key: where the key is present, every line stays as it was (only the
// line ends become CR LF); where it is missing, it is written as any entry is.
void CheckAnEntryForAMissingKeyLeavesAPresentOne(const std::string& file, const std::string& section,
                                                 const std::string& key, const std::string& value) {
  const std::string written = WithValues(file, section, {{key, value, true}});
  if (FindValue(file, section, key)) Require(written == WithValues(file, section, {}));
  else Require(written == WithValue(file, section, key, value));
}

// The program writes only the settings its run changed: all of them, as if the player had
// changed each.
void TakeEverySettingAsChanged() {
  GameSettings& asRead = shellState.settingsAsRead;
  asRead.boardSize = asRead.playerCount = asRead.sound = 0;  // no setting takes 0
  for (int i = 0; i < MaxPlayers; ++i) {
    char* name = asRead.playerNames[i];
    std::memcpy(name, gameState.settings.playerNames[i], PlayerNameSize);
    name[0] = name[0] == 'x' ? 'y' : 'x';
    name[PlayerNameSize - 1] = '\0';
  }
}

// What the program saves, it reads back: every setting, the names as far as a slot holds them;
// a run that changed nothing writes nothing.
void CheckTheProgramsSaveReadsBack() {
  const std::string before = fuzzsupport::ReadBytes(folder + "/" + FileName);
  Require(WriteSettings());
  Require(fuzzsupport::ReadBytes(folder + "/" + FileName) == before);
  const GameSettings saved = gameState.settings;
  const int boxes = messageBoxesShown;
  TakeEverySettingAsChanged();
  Require(WriteSettings());
  Require(messageBoxesShown == boxes);
  ReadSettings();
  const GameSettings& read = gameState.settings;
  Require(read.boardSize == saved.boardSize && read.playerCount == saved.playerCount &&
          read.sound == saved.sound);
  // A name is a value: blanks around it are not part of it, as for every value of the file.
  for (int i = 0; i < MaxPlayers; ++i) {
    const std::string name(saved.playerNames[i], strnlen(saved.playerNames[i], PlayerNameSize - 1));
    Require(read.playerNames[i] == Trimmed(name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = fuzzsupport::UseThrowawayConfigFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // As the C strings of the calls carry them: up to the first NUL.
  const std::string section = input.ConsumeRandomLengthString(24).c_str();
  const std::string key = input.ConsumeRandomLengthString(24).c_str();
  const std::string value = input.ConsumeRandomLengthString(48).c_str();
  const std::string file = fuzzsupport::GrownFile(input);
  fuzzsupport::WriteBytes(folder + "/" + FileName, file);
  WritePrivateProfileString(nullptr, nullptr, nullptr, FileName);  // written behind its back

  CheckTheFunctionsReadWhatTheFormatHolds(file, section, key);
  CheckTheSettingsReaderTakesOnlyValidSettings();
  if (CanStore(section, key, value)) {
    CheckAnEntryForAMissingKeyLeavesAPresentOne(file, section, key, value);
    CheckAWrittenKeyReadsBackAndTheOthersKeepTheirValues(file, section, key, value);
    CheckTheProgramsSaveReadsBack();
  }
  return 0;
}
