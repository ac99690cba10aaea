// Arbitrary bytes as "BOARD4.HOF", up to megabytes, and an arbitrary result offered to it: the
// loader takes at most five whole records, the ranking places the result where the rule says,
// both dialogs show texts a control can hold (names cut at their field), and the saved table
// reads back as it was. Nothing may crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "halloffame/fuzz/dialog_stubs.h"
#include "halloffame/hall_of_fame.h"
#include "halloffame/hof_dialogs.h"
#include "support/fuzz_support.h"

namespace {

using fuzzsupport::Require;

std::string folder;

std::int16_t FreshLoad() {
  hallOfFame[0] = HallOfFameTable{};
  return LoadHallOfFame(0);
}

bool RanksBefore(const HallOfFameEntry& e, std::int16_t lapses, std::int16_t seconds) {
  return e.lapses < lapses || (e.lapses == lapses && e.seconds < seconds);
}

// The place the ranking rule gives the result in the table as loaded; -1 when it is dropped.
int ExpectedPlace(const HallOfFameTable& table, std::int16_t lapses, std::int16_t seconds) {
  int place = 0;
  while (place < table.entryCount && RanksBefore(table.entries[place], lapses, seconds)) ++place;
  return place < MaxHallOfFameEntries ? place : -1;
}

// What the HOF dialog shows: each row's number, and for a filled place the name as far as its
// NUL or its field's end, the lapses and the seconds.
void CheckTheTableDialogsTexts(const HallOfFameTable& table) {
  for (int k = 0; k < MaxHallOfFameEntries; ++k) {
    Require(win::dialogTexts[500 + k] == std::to_string(k + 1));
    if (k >= table.entryCount) {
      Require(win::dialogTexts.count(600 + k) == 0);
      continue;
    }
    const char* name = table.entries[k].name;
    const std::size_t length = strnlen(name, sizeof table.entries[k].name);
    Require(win::dialogTexts[600 + k] == std::string(name, length));
    Require(win::dialogTexts[700 + k] == std::to_string(table.entries[k].lapses));
    Require(win::dialogTexts[800 + k] == std::to_string(table.entries[k].seconds));
  }
  Require(win::dialogTexts[400] == "4x4 Board");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = fuzzsupport::UseThrowawayConfigFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string name = input.ConsumeRandomLengthString(20).c_str();
  const auto lapses = input.ConsumeIntegral<std::int16_t>();
  const auto seconds = input.ConsumeIntegral<std::int16_t>();
  fuzzsupport::WriteBytes(folder + "/BOARD4.HOF", fuzzsupport::GrownFile(input));

  const std::int16_t count = FreshLoad();
  Require(count >= 0 && count <= MaxHallOfFameEntries);
  Require(hallOfFame[0].loaded && win::messageBoxesShown == 0);
  hallOfFame[0].entryCount = count;
  const HallOfFameTable loaded = hallOfFame[0];

  const int place = ExpectedPlace(loaded, lapses, seconds);
  win::dialogTexts.clear();
  RecordHallOfFameResult(name.c_str(), 0, lapses, seconds);
  const HallOfFameTable& table = hallOfFame[0];
  if (place < 0) {
    Require(!table.changed && win::dialogTexts.empty());
    Require(std::memcmp(table.entries, loaded.entries, sizeof loaded.entries) == 0);
    return 0;
  }
  Require(table.changed);
  Require(table.entryCount == std::min(count + 1, MaxHallOfFameEntries));
  Require(table.entries[place].lapses == lapses && table.entries[place].seconds == seconds);
  Require(std::strncmp(table.entries[place].name, name.c_str(), 14) == 0);
  for (int k = 0; k < table.entryCount; ++k) {
    if (k == place) continue;
    const HallOfFameEntry& was = loaded.entries[k < place ? k : k - 1];
    Require(std::memcmp(&table.entries[k], &was, sizeof was) == 0);
  }
  CheckTheTableDialogsTexts(table);

  const HallOfFameTable saved = table;
  Require(SaveHallOfFame() == 1 && win::messageBoxesShown == 0);
  Require(fuzzsupport::ReadBytes(folder + "/BOARD4.HOF").size() ==
          2 + sizeof(HallOfFameEntry) * static_cast<std::size_t>(saved.entryCount));
  Require(FreshLoad() == saved.entryCount);
  Require(std::memcmp(hallOfFame[0].entries, saved.entries,
                      sizeof(HallOfFameEntry) * static_cast<std::size_t>(saved.entryCount)) == 0);
  return 0;
}
