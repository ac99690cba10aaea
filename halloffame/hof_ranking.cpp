// Whether a finished one-player game enters its board's Hall of Fame, and where.
#include <cstring>

#include "base/shell_state.h"
#include "halloffame/hall_of_fame.h"
#include "halloffame/hof_dialogs.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/user.h"

using namespace win;

char pendingName[15];
int shownBoardIndex;

namespace {

// Lower lapses first, then fewer seconds; of two equal results the newer one ranks first, so
// an old entry stays ahead only when it is strictly better.
bool RanksBefore(const HallOfFameEntry& entry, std::int16_t lapses, std::int16_t seconds) {
  return entry.lapses < lapses || (entry.lapses == lapses && entry.seconds < seconds);
}

// The entry NEW_NAME names, while it is open.
HallOfFameEntry* entryBeingNamed = nullptr;

// Loads the table when needed and places the result under the name; -1 when it does not rank.
int PlaceNamedResult(const char* name, int boardIndex, std::int16_t lapses, std::int16_t seconds) {
  HallOfFameTable& table = hallOfFame[boardIndex];
  if (!table.loaded) table.entryCount = LoadHallOfFame(boardIndex);
  const int place = PlaceHallOfFameResult(table, lapses, seconds);
  if (place >= 0) lstrcpyn(table.entries[place].name, name, sizeof table.entries[place].name);
  return place;
}

void RunHallOfFameDialog(const char* templateName, DLGPROC procedure) {
  const DLGPROC bound = MakeProcInstance(procedure, shellState.instance);
  if (bound == nullptr) return;
  DialogBox(shellState.instance, templateName, GetFocus(), bound);
  FreeProcInstance(bound);
}

}  // namespace

int PlaceHallOfFameResult(HallOfFameTable& table, std::int16_t lapses, std::int16_t seconds) {
  HallOfFameEntry merged[MaxHallOfFameEntries]{};
  bool added[MaxHallOfFameEntries]{};
  int i = 0;
  while (i < MaxHallOfFameEntries && i < table.entryCount &&
         RanksBefore(table.entries[i], lapses, seconds)) {
    merged[i] = table.entries[i];
    added[i] = table.added[i];
    ++i;
  }
  if (i == MaxHallOfFameEntries) return -1;  // a full table, every entry better

  const int place = i;
  merged[place].lapses = lapses;
  merged[place].seconds = seconds;
  added[place] = true;
  if (table.entryCount < MaxHallOfFameEntries) ++table.entryCount;
  for (int k = place + 1; k < table.entryCount; ++k) {
    merged[k] = table.entries[k - 1];
    added[k] = table.added[k - 1];
  }
  std::memcpy(table.entries, merged, sizeof merged[0] * table.entryCount);
  std::memcpy(table.added, added, sizeof added);
  table.changed = true;
  return place;
}

void CopyHallOfFameName(char (&text)[16], const char (&field)[15]) {
  std::size_t length = 0;
  while (length < sizeof field && field[length] != '\0') ++length;
  std::memcpy(text, field, length);
  text[length] = '\0';
}

void RecordHallOfFameResult(const char* name, int boardIndex, std::int16_t lapses,
                            std::int16_t seconds) {
  const int place = PlaceNamedResult(name, boardIndex, lapses, seconds);
  if (place < 0) return;  // dropped without a word

  lstrcpyn(pendingName, name, sizeof pendingName);
  shownBoardIndex = boardIndex;
  entryBeingNamed = &hallOfFame[boardIndex].entries[place];
  RunHallOfFameDialog("NEW_NAME", NEWNAMEDLGPROC);
  NameNewResult();
  entryBeingNamed = nullptr;
  // Where nothing runs at the session's end to write it, the result is written once named.
  if (SessionEndsWithoutNotice()) SaveHallOfFame();
  ShowHallOfFame(boardIndex);
}

void KeepHallOfFameResult(const char* name, int boardIndex, std::int16_t lapses,
                          std::int16_t seconds) {
  PlaceNamedResult(name, boardIndex, lapses, seconds);
}

void NameNewResult() {
  if (entryBeingNamed != nullptr)
    lstrcpyn(entryBeingNamed->name, pendingName, sizeof entryBeingNamed->name);
}

void ShowHallOfFame(int boardIndex) {
  shownBoardIndex = boardIndex;
  HallOfFameTable& table = hallOfFame[boardIndex];
  if (!table.loaded) table.entryCount = LoadHallOfFame(boardIndex);
  RunHallOfFameDialog("HOF", HOFDLGPROC);
}
