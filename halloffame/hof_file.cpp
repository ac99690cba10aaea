// The three Hall of Fame tables and their files, "BOARD4.HOF", "BOARD6.HOF" and "BOARD8.HOF" in
// the Windows directory: the magic byte 0x7E, a count, then the 19-byte records as they lie in
// memory. Other running copies share the files: a save reads each file again and merges this
// run's results into it.
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>

#include "base/saving.h"
#include "halloffame/hall_of_fame.h"
#include "halloffame/hof_dialogs.h"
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
// What OpenFile reports for a file or folder that does not exist (ENOENT): no home, no folder.
constexpr int NoFileError = 2;

// Errors of opening for reading that say no file of ours can be there, so there is nothing to
// lose: no folder (ENOENT, ENOTDIR), a path the system refuses (ENAMETOOLONG), a folder or
// anything else that is no regular file (EISDIR, EINVAL), which the platform reads as missing
// and never replaces.
bool NothingToRead(int error) {
  return error == NoFileError || error == 20 || error == 21 || error == 22 || error == 36;
}

std::string NameInMessages(int boardIndex, const OFSTRUCT& info) {
  return FileNameInMessages(HallOfFameFileNames[boardIndex], info);
}

void ReportFileProblem(const std::string& text, UINT icon) {
  ShowFileProblem(GetFocus(), text, nullptr, icon);
}

// 16 bits of the length are used; a longer file cannot be a Hall of Fame file anyway. Nothing
// when the length cannot be had: such a file is not read as empty.
std::optional<UINT> FileLength(HFILE file) {
  const LONG length = _llseek(file, 0, FILE_END);
  if (length == HFILE_ERROR || _llseek(file, 0, FILE_BEGIN) == HFILE_ERROR) return std::nullopt;
  return static_cast<UINT>(std::clamp<LONG>(length, 0, 0xFFFF));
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

enum class FileReading { Read, Missing, Unreadable, ShortRead, NoMemory };

struct TableReading {
  FileReading outcome;
  std::int16_t count;  // the records taken into the table
};

// Reads a board's file into the table's entries (those from the count on keep what they
// held). A short read still gives the records that were read.
TableReading ReadHallOfFameFile(int boardIndex, HallOfFameTable& table, OFSTRUCT& info) {
  const HFILE file = OpenFile(HallOfFameFileNames[boardIndex], &info, OF_READ);
  if (file == HFILE_ERROR) {
    return {NothingToRead(info.nErrCode) ? FileReading::Missing : FileReading::Unreadable, 0};
  }
  const std::optional<UINT> knownLength = FileLength(file);
  if (!knownLength) {
    _lclose(file);
    return {FileReading::Unreadable, 0};
  }
  const UINT length = *knownLength;
  const HLOCAL memory = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, length + 1);
  auto* bytes = static_cast<unsigned char*>(memory ? LocalLock(memory) : nullptr);
  if (bytes == nullptr) {
    if (memory) LocalFree(memory);
    _lclose(file);
    return {FileReading::NoMemory, 0};
  }
  UINT read = _lread(file, bytes, length);
  _lclose(file);
  if (read == static_cast<UINT>(HFILE_ERROR)) read = 0;
  const std::int16_t count = TakeRecords(table, bytes, read);
  LocalUnlock(memory);
  LocalFree(memory);
  return {read < length ? FileReading::ShortRead : FileReading::Read, count};
}

// Every write and the close are checked: a file that was not written whole is not put in
// place (the old one stays), and the player is told.
bool WriteHallOfFameFile(int boardIndex, const HallOfFameTable& table) {
  OFSTRUCT info;
  const HFILE file = OpenFile(HallOfFameFileNames[boardIndex], &info, OF_CREATE | OF_WRITE);
  const std::string path = NameInMessages(boardIndex, info);
  if (file == HFILE_ERROR) {
    if (TellIfSaveFolderRefused(HallOfFameFileNames[boardIndex])) return false;
    char before[WSPRINTF_LIMIT];
    wsprintf(before, "Error %d creating ", info.nErrCode);
    ReportFileProblem(before + path + ".", MB_ICONHAND);
    return false;
  }
  const int count = std::clamp<int>(table.entryCount, 0, MaxHallOfFameEntries);
  const unsigned char header[HeaderSize] = {HallOfFameMagic, static_cast<unsigned char>(count)};
  const UINT recordBytes = static_cast<UINT>(count) * RecordSize;
  bool whole = _lwrite(file, header, HeaderSize) == HeaderSize;
  if (whole && recordBytes > 0) whole = _lwrite(file, table.entries, recordBytes) == recordBytes;
  whole = _lclose(file) == 0 && whole;
  if (!whole) ReportFileProblem("Error writing " + path + ".", MB_ICONHAND);
  return whole;
}

bool AnyAdded(const HallOfFameTable& table) {
  for (int k = 0; k < table.entryCount && k < MaxHallOfFameEntries; ++k)
    if (table.added[k]) return true;
  return false;
}

// This run's results placed into the file's table as they would have been placed had it held
// that table all along: the worst first, so that of two equal results of this run the newer
// stays ahead, and each ahead of an equal one of the file (saved by another copy, this one's
// is the newer). Returns how many found a place.
int MergeAddedResults(const HallOfFameTable& ours, HallOfFameTable& file) {
  int placed = 0;
  for (int k = std::min<int>(ours.entryCount, MaxHallOfFameEntries) - 1; k >= 0; --k) {
    if (!ours.added[k]) continue;
    const HallOfFameEntry& result = ours.entries[k];
    const int place = PlaceHallOfFameResult(file, result.lapses, result.seconds);
    if (place < 0) continue;  // the file has five better ones now
    file.entries[place] = result;
    ++placed;
  }
  return placed;
}

enum class BoardSave { Written, Kept, Failed };

// One board: read again, merged, written. Once written, the table is the file's and holds
// nothing unsaved, so a second save adds nothing twice.
BoardSave SaveHallOfFameBoard(int boardIndex) {
  HallOfFameTable& ours = hallOfFame[boardIndex];
  HallOfFameTable file{};
  OFSTRUCT info;
  const TableReading reading = ReadHallOfFameFile(boardIndex, file, info);
  if (reading.outcome != FileReading::Read && reading.outcome != FileReading::Missing) {
    // Replacing it with this run's results alone would lose what it holds.
    ReportFileProblem("Could not read " + NameInMessages(boardIndex, info) +
                          ", so the new results were not saved in it.",
                      MB_ICONHAND);
    return BoardSave::Kept;
  }
  file.entryCount = reading.count;
  if (MergeAddedResults(ours, file) == 0) return BoardSave::Written;  // nothing of ours ranks
  if (!WriteHallOfFameFile(boardIndex, file)) return BoardSave::Failed;
  file.loaded = ours.loaded;
  file.changed = ours.changed;
  std::fill(std::begin(file.added), std::end(file.added), false);
  ours = file;
  return BoardSave::Written;
}

}  // namespace

std::int16_t LoadHallOfFame(int boardIndex) {
  HallOfFameTable& table = hallOfFame[boardIndex];
  table.loaded = true;  // first, so that a failed load is not tried again in this run
  OFSTRUCT info;
  const TableReading reading = ReadHallOfFameFile(boardIndex, table, info);
  if (reading.outcome == FileReading::NoMemory)
    ReportFileProblem("Not enough memory to report.", MB_ICONHAND);
  if (reading.outcome == FileReading::ShortRead)
    ReportFileProblem("Error reading " + NameInMessages(boardIndex, info) + ".",
                      MB_ICONEXCLAMATION);
  return reading.count;
}

int SaveHallOfFame() {
  bool anyToSave = false;
  for (const HallOfFameTable& table : hallOfFame) anyToSave = anyToSave || AnyAdded(table);
  if (!anyToSave) return 1;
  int result = 1;
  if (BeginSaving()) {
    for (int boardIndex = 0; boardIndex < 3; ++boardIndex) {
      if (!AnyAdded(hallOfFame[boardIndex])) continue;
      const BoardSave saved = SaveHallOfFameBoard(boardIndex);
      if (saved != BoardSave::Written) result = 0;
      if (saved == BoardSave::Failed) break;  // the boards after it are not written
    }
  } else {
    result = 0;
  }
  EndSaving();
  return result;
}

int AnyHallOfFameUnsaved() {
  for (const HallOfFameTable& table : hallOfFame)
    if (AnyAdded(table)) return 1;
  return 0;
}

int AnyHallOfFameChanged() {
  for (const HallOfFameTable& table : hallOfFame)
    if (table.changed) return 1;
  return 0;
}
