// The Hall of Fame tables, one per board size, and their files.
#pragma once

#include <cstdint>

inline constexpr int MaxHallOfFameEntries = 5;
inline constexpr unsigned char HallOfFameMagic = 0x7E;

#pragma pack(push, 1)
struct HallOfFameEntry {
  char name[15];  // NUL-terminated; bytes after the NUL are kept as they are
  std::int16_t lapses;
  std::int16_t seconds;
};
#pragma pack(pop)
static_assert(sizeof(HallOfFameEntry) == 19, "an entry is stored as 19 bytes");

struct HallOfFameTable {
  HallOfFameEntry entries[MaxHallOfFameEntries];
  std::int16_t entryCount;
  bool loaded;
  bool changed;
  // The places whose result entered in this run and is not saved yet: what a save merges into
  // the file as it is then, which another running copy may have changed.
  bool added[MaxHallOfFameEntries];
};

extern HallOfFameTable hallOfFame[3];  // by BoardIndex

std::int16_t LoadHallOfFame(int boardIndex);
// Writes each table with results added in this run: under the Windows directory's lock, the
// file is read again and this run's results are merged into it by the ranking rule (the best
// five kept), so that results another copy saved meanwhile stay. A file that is there but
// cannot be read is kept as it is, and the player told. Returns 1 when every such table was
// written, 0 otherwise (a failure has been shown). Needs no dialog; callable more than once.
int SaveHallOfFame();
int AnyHallOfFameChanged();
// 1 while a table holds a result of this run that is in no file yet.
int AnyHallOfFameUnsaved();
