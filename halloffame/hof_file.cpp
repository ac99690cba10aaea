// The three Hall of Fame tables and their files, "BOARD4.HOF", "BOARD6.HOF" and "BOARD8.HOF" in
// the Windows directory: the magic byte 0x7E, a count, then the 19-byte records as they lie in
// memory.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "halloffame/hall_of_fame.h"
#include "win/dialog.h"
#include "win/kernel.h"

using namespace win;

// The records are written as they lie in memory, and the file's numbers are little-endian.
static_assert(std::endian::native == std::endian::little);

HallOfFameTable hallOfFame[3]{};

namespace {

const char* const HallOfFameFileNames[3] = {"BOARD4.HOF", "BOARD6.HOF", "BOARD8.HOF"};

constexpr UINT HeaderSize = 2;
constexpr UINT RecordSize = sizeof(HallOfFameEntry);
// What OpenFile reports for a folder that does not exist (ENOENT): no home, no folder.
constexpr int NoFolderError = 2;

// "<Windows directory>/<file>", as long as the folder's path is (any length the system takes);
// empty when there is no Windows directory, so that nothing is ever read from or written to a
// folder the player did not mean.
std::string HallOfFamePath(int boardIndex) {
  const UINT room = GetWindowsDirectory(nullptr, 0);
  if (room == 0) return {};
  std::string path(room, '\0');
  const UINT length = GetWindowsDirectory(path.data(), room);
  if (length == 0 || length >= room) return {};
  path.resize(length);
  return path + "/" + HallOfFameFileNames[boardIndex];
}

void ReportFileProblem(const char* text, UINT icon) { MessageBox(GetFocus(), text, nullptr, icon); }

// The text around the path is formatted as usual; the path follows whole, however long.
void ReportPathProblem(const char* before, const std::string& path, const char* after,
                       UINT icon) {
  ReportFileProblem((before + path + after).c_str(), icon);
}

// 16 bits of the length are used; a longer file cannot be a Hall of Fame file anyway.
UINT FileLength(HFILE file) {
  const LONG length = _llseek(file, 0, FILE_END);
  _llseek(file, 0, FILE_BEGIN);
  if (length <= 0) return 0;
  return static_cast<UINT>(std::min<LONG>(length, 0xFFFF));
}

// The records a file of `size` bytes gives the table. The count byte is signed, capped at 5,
// and never trusted beyond the complete records that were actually read.
std::int16_t TakeRecords(HallOfFameTable& table, const unsigned char* bytes, UINT size) {
  if (size < HeaderSize || bytes[0] != HallOfFameMagic) return 0;
  const int promised = static_cast<signed char>(bytes[1]);
  const int present = static_cast<int>((size - HeaderSize) / RecordSize);
  const int count = std::clamp(std::min(promised, present), 0, MaxHallOfFameEntries);
  for (int k = 0; k < count; ++k)
    std::memcpy(&table.entries[k], bytes + HeaderSize + k * RecordSize, RecordSize);
  return static_cast<std::int16_t>(count);
}

// Every write and the close are checked: a file that was not written whole is not put in
// place (the old one stays), and the player is told.
bool WriteHallOfFameFile(int boardIndex) {
  const std::string path = HallOfFamePath(boardIndex);
  OFSTRUCT info;
  const HFILE file =
      path.empty() ? HFILE_ERROR : OpenFile(path.c_str(), &info, OF_CREATE | OF_WRITE);
  if (file == HFILE_ERROR) {
    char before[WSPRINTF_LIMIT];
    wsprintf(before, "Error %d creating ", path.empty() ? NoFolderError : info.nErrCode);
    ReportPathProblem(before, path.empty() ? HallOfFameFileNames[boardIndex] : path, ".",
                      MB_ICONHAND);
    return false;
  }
  const HallOfFameTable& table = hallOfFame[boardIndex];
  const int count = std::clamp<int>(table.entryCount, 0, MaxHallOfFameEntries);
  const unsigned char header[HeaderSize] = {HallOfFameMagic, static_cast<unsigned char>(count)};
  const UINT recordBytes = static_cast<UINT>(count) * RecordSize;
  bool whole = _lwrite(file, header, HeaderSize) == HeaderSize;
  if (whole && recordBytes > 0) whole = _lwrite(file, table.entries, recordBytes) == recordBytes;
  whole = _lclose(file) == 0 && whole;
  if (!whole) ReportPathProblem("Error writing ", path, ".", MB_ICONHAND);
  return whole;
}

}  // namespace

std::int16_t LoadHallOfFame(int boardIndex) {
  HallOfFameTable& table = hallOfFame[boardIndex];
  table.loaded = true;  // first, so that a failed load is not tried again in this run
  const std::string path = HallOfFamePath(boardIndex);
  if (path.empty()) return 0;
  OFSTRUCT info;
  const HFILE file = OpenFile(path.c_str(), &info, OF_READ);
  if (file == HFILE_ERROR) return 0;  // the usual case before the first save

  const UINT length = FileLength(file);
  const HLOCAL memory = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, length + 1);
  auto* bytes = static_cast<unsigned char*>(memory ? LocalLock(memory) : nullptr);
  if (bytes == nullptr) {
    if (memory) LocalFree(memory);
    ReportFileProblem("Not enough memory to report.", MB_ICONHAND);
    _lclose(file);
    return 0;
  }
  UINT read = _lread(file, bytes, length);
  _lclose(file);
  if (read == static_cast<UINT>(HFILE_ERROR)) read = 0;
  if (read < length) ReportPathProblem("Error reading ", path, ".", MB_ICONEXCLAMATION);

  const std::int16_t count = TakeRecords(table, bytes, read);
  LocalUnlock(memory);
  LocalFree(memory);
  return count;
}

int SaveHallOfFame() {
  for (int boardIndex = 0; boardIndex < 3; ++boardIndex) {
    if (!hallOfFame[boardIndex].changed) continue;
    if (!WriteHallOfFameFile(boardIndex)) return 0;  // the boards after it are not written
  }
  return 1;
}

int AnyHallOfFameChanged() {
  for (const HallOfFameTable& table : hallOfFame)
    if (table.changed) return 1;
  return 0;
}
