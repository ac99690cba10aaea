// Arbitrary bytes as a Hall of Fame file: loading never crashes nor takes more than five
// entries, and what was loaded survives a save and a second load unchanged.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "halloffame/hall_of_fame.h"

namespace {

std::string folder;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

std::string FilePath() { return folder + "/bemazement/BOARD4.HOF"; }

void WriteBytes(const std::uint8_t* data, std::size_t size) {
  std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::size_t FileSize() {
  std::ifstream in(FilePath(), std::ios::binary | std::ios::ate);
  return static_cast<std::size_t>(in.tellg());
}

std::int16_t FreshLoad() {
  hallOfFame[0] = HallOfFameTable{};
  return LoadHallOfFame(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/bemaze-hof-fuzz-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  folder = pattern;
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  std::filesystem::create_directories(folder + "/bemazement");
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteBytes(data, size);
  const std::int16_t count = FreshLoad();
  Require(count >= 0 && count <= MaxHallOfFameEntries);
  Require(hallOfFame[0].loaded);

  HallOfFameTable loaded = hallOfFame[0];
  loaded.entryCount = count;
  hallOfFame[0].entryCount = count;
  hallOfFame[0].changed = true;
  Require(SaveHallOfFame() == 1);
  Require(FileSize() == 2 + 19 * static_cast<std::size_t>(count));

  Require(FreshLoad() == count);
  Require(std::memcmp(hallOfFame[0].entries, loaded.entries, sizeof(HallOfFameEntry) * count) ==
          0);
  return 0;
}
