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
};

extern HallOfFameTable hallOfFame[3];  // by BoardIndex

std::int16_t LoadHallOfFame(int boardIndex);
int SaveHallOfFame();
int AnyHallOfFameChanged();
