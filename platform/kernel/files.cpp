// OpenFile and the _l* calls. A file opened for writing is a PendingFile: it replaces the old
// file only at _lclose, and only when every write succeeded.
#include <cerrno>
#include <cstdio>
#include <map>

#include "kernel/file_io.h"
#include "kernel/windows_directory.h"
#include "win/kernel.h"

namespace win {
namespace {

namespace os = backend::os;

struct OpenedFile {
  os::Handle handle = os::NoHandle;
  bool writing = false;
  kernel::PendingFile pending;
};

// Handles are never reused within a run, so a stale one is always recognised. They start
// above the three standard streams, as the environment's did.
std::map<HFILE, OpenedFile> openedFiles;
HFILE nextHandle = 5;

constexpr UINT kReadError = static_cast<UINT>(HFILE_ERROR);

OpenedFile* Find(HFILE file) {
  const auto found = openedFiles.find(file);
  return found == openedFiles.end() ? nullptr : &found->second;
}

// The error's number as programs have always read it (Linux's, which are the classic Unix
// ones), whatever numbers the system we run on gives them: Emscripten's differ.
WORD ClassicErrorNumber(int error) {
  struct Classic {
    int error;
    WORD number;
  };
  static constexpr Classic Numbers[] = {
      {EPERM, 1},   {ENOENT, 2},        {EIO, 5},     {EBADF, 9},   {ENOMEM, 12},
      {EACCES, 13}, {EBUSY, 16},        {EEXIST, 17}, {EXDEV, 18},  {ENOTDIR, 20},
      {EISDIR, 21}, {EINVAL, 22},       {EMFILE, 24}, {EFBIG, 27},  {ENOSPC, 28},
      {EROFS, 30},  {ENAMETOOLONG, 36}, {ELOOP, 40},  {EDQUOT, 122}};
  for (const Classic& known : Numbers)
    if (known.error == error) return known.number;
  return static_cast<WORD>(error);
}

HFILE Fail(OFSTRUCT& info, int error) {
  info.nErrCode = ClassicErrorNumber(error);
  return HFILE_ERROR;
}

// Only a regular file is opened: anything else (a folder, a FIFO, a device) reads as missing.
bool OpenForReading(const std::string& path, OpenedFile& opened, int& error) {
  os::Handle handle = os::NoHandle;
  if ((error = os::OpenForReading(path, handle)) != 0) return false;
  os::FileFacts facts;
  error = os::HandleFacts(handle, facts);
  if (error == 0 && facts.type != os::FileType::Regular)
    error = facts.type == os::FileType::Directory ? EISDIR : kernel::NotARegularFile;
  if (error != 0) {
    os::Close(handle);
    return false;
  }
  opened.handle = handle;
  return true;
}

}  // namespace

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
  OFSTRUCT scratch;
  OFSTRUCT& out = info != nullptr ? *info : scratch;
  out = OFSTRUCT{};
  out.cBytes = static_cast<BYTE>(sizeof(OFSTRUCT) > 255 ? 255 : sizeof(OFSTRUCT));
  if (fileName == nullptr || fileName[0] == '\0') return Fail(out, ENOENT);
  const bool create = (style & OF_CREATE) != 0;
  const bool parseOnly = (style & OF_PARSE) != 0;
  const std::optional<std::string> inFolder =
      kernel::PathInWindowsDirectory(fileName, create && !parseOnly);
  if (!inFolder) return Fail(out, ENOENT);
  const std::string& path = *inFolder;
  if (path.size() >= static_cast<std::size_t>(OFS_MAXPATHNAME)) return Fail(out, ENAMETOOLONG);
  lstrcpyn(out.szPathName, path.c_str(), OFS_MAXPATHNAME);
  if (parseOnly) return 0;

  // Writing into an existing file in place could leave it half-written; the program only
  // ever reads a file or replaces it whole.
  if (!create && style != OF_READ) return Fail(out, EINVAL);

  OpenedFile opened;
  int error = 0;
  if (create) {
    if (!kernel::BeginReplace(path, opened.pending, error)) return Fail(out, error);
    opened.handle = opened.pending.handle;
    opened.writing = true;
  } else if (!OpenForReading(path, opened, error)) {
    return Fail(out, error);
  }
  const HFILE handle = nextHandle++;
  openedFiles.emplace(handle, std::move(opened));
  return handle;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  OpenedFile* opened = Find(file);
  if (opened == nullptr || (buffer == nullptr && count > 0)) return kReadError;
  UINT done = 0;
  char* next = static_cast<char*>(buffer);
  while (done < count) {
    std::size_t got = 0;
    if (os::Read(opened->handle, next + done, count - done, got) != 0) return kReadError;
    if (got == 0) break;
    done += static_cast<UINT>(got);
  }
  return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  OpenedFile* opened = Find(file);
  if (opened == nullptr || !opened->writing || (buffer == nullptr && count > 0)) {
    return kReadError;
  }
  if (count == 0) return 0;
  const std::size_t written = kernel::WritePending(opened->pending, buffer, count);
  if (written == 0) return kReadError;
  return static_cast<UINT>(written);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  OpenedFile* opened = Find(file);
  if (opened == nullptr) return HFILE_ERROR;
  int whence = SEEK_SET;
  if (origin == FILE_CURRENT) whence = SEEK_CUR;
  else if (origin == FILE_END) whence = SEEK_END;
  else if (origin != FILE_BEGIN) return HFILE_ERROR;
  std::int64_t position = 0;
  if (os::Seek(opened->handle, offset, whence, position) != 0) return HFILE_ERROR;
  if (position < 0 || position > 0x7FFFFFFF) return HFILE_ERROR;
  return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
  const auto found = openedFiles.find(file);
  if (found == openedFiles.end()) return HFILE_ERROR;
  OpenedFile opened = std::move(found->second);
  openedFiles.erase(found);
  if (!opened.writing) return os::Close(opened.handle) == 0 ? 0 : HFILE_ERROR;
  int error = 0;
  return kernel::FinishReplace(opened.pending, error) ? 0 : HFILE_ERROR;
}

}  // namespace win
