// Reading and writing files through descriptors.
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "backend/posix/internals.h"
#include "backend/system.h"

namespace backend::os {
namespace {

using detail::InjectedError;
using detail::InjectedFailure;

// A transfer that a signal interrupted before it moved a byte is made again.
template <class Transfer>
int Transferred(Transfer transfer, std::size_t& moved) {
  for (;;) {
    const ssize_t result = transfer();
    if (result < 0 && errno == EINTR) continue;
    if (result < 0) return errno;
    // A short transfer counts as success and is not continued: if 100 bytes were asked for and 40
    // moved, the caller gets 0 with moved at 40 and must ask again for the rest. A read at the end
    // of a file gives 0 with nothing moved.
    moved = static_cast<std::size_t>(result);
    return 0;
  }
}

}  // namespace

int OpenForReading(const std::string& path, Handle& out) {
  out = NoHandle;
  if (InjectedFailure(Call::Open)) return InjectedError(Call::Open);
  // O_NONBLOCK keeps the open itself from waiting for a writer when the path is a named pipe;
  // O_NOCTTY keeps a terminal from becoming the process's controlling one.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  // Reads of a regular file never wait anyway; a pipe that is read is one the caller chose.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  detail::HandleOpened();
  out = fd;
  return 0;
}

int HandleFacts(Handle handle, FileFacts& out) {
  if (InjectedFailure(Call::PathFacts)) return InjectedError(Call::PathFacts);
  struct stat info {};
  if (fstat(handle, &info) != 0) return errno;
  detail::Describe(info, out);
  return 0;
}

int Read(Handle handle, void* bytes, std::size_t count, std::size_t& got) {
  got = 0;
  if (InjectedFailure(Call::Read)) return InjectedError(Call::Read);
  return Transferred([&] { return read(handle, bytes, count); }, got);
}

int Write(Handle handle, const void* bytes, std::size_t count, std::size_t& put) {
  put = 0;
  if (InjectedFailure(Call::Write)) return InjectedError(Call::Write);
  return Transferred([&] { return write(handle, bytes, count); }, put);
}

// On failure position keeps its old value, unlike the counts of Read and Write, which are zeroed
// first.
int Seek(Handle handle, std::int64_t offset, int whence, std::int64_t& position) {
  if (InjectedFailure(Call::Seek)) return InjectedError(Call::Seek);
  const off_t result = lseek(handle, static_cast<off_t>(offset), whence);
  if (result < 0) return errno;
  position = static_cast<std::int64_t>(result);
  return 0;
}

int FlushToDisk(Handle handle) {
  // Asked before the switch is looked at, so a flush is counted, and can be made to fail, even
  // while disk flushes are off.
  if (InjectedFailure(Call::FlushToDisk)) return InjectedError(Call::FlushToDisk);
  if (!detail::DiskFlushesOn()) return 0;
  return fsync(handle) == 0 ? 0 : errno;
}

int Close(Handle handle) {
  // Refused before anything is counted, so closing NoHandle after a failed open leaves the count
  // of open handles right.
  if (handle < 0) return EBADF;
  const bool injected = InjectedFailure(Call::Close);
  // The descriptor is gone whatever close says; an injected failure must not leak it either.
  const int result = close(handle) == 0 ? 0 : errno;
  detail::HandleClosed();
  return injected ? InjectedError(Call::Close) : result;
}

// The pattern must end in XXXXXX; mkostemp writes the name it chose over it, so afterwards the
// caller's string is the path of the new file.
int CreateUniqueFile(std::string& pattern, Handle& out) {
  out = NoHandle;
  if (InjectedFailure(Call::Open)) return InjectedError(Call::Open);
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  detail::HandleOpened();
  out = fd;
  return 0;
}

int SetFileMode(Handle handle, unsigned mode) {
  if (InjectedFailure(Call::SetMode)) return InjectedError(Call::SetMode);
  return fchmod(handle, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int Rename(const std::string& from, const std::string& to) {
  if (InjectedFailure(Call::Rename)) return InjectedError(Call::Rename);
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int RemoveFile(const std::string& path) {
  if (InjectedFailure(Call::Remove)) return InjectedError(Call::Remove);
  return unlink(path.c_str()) == 0 ? 0 : errno;
}

// Flushing the folder makes a rename or a new name in it last through a crash. It shares its count
// with FlushToDisk, and its descriptor never leaves this function, so it is not counted as an open
// handle.
int FlushFolderToDisk(const std::string& folder) {
  if (InjectedFailure(Call::FlushToDisk)) return InjectedError(Call::FlushToDisk);
  if (!detail::DiskFlushesOn()) return 0;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // errno is kept before close, which may change it.
  const int result = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return result;
}

// Counted as Lock, not Open, together with TryLockExclusive: an injected failure here gives
// EWOULDBLOCK, as a lock held elsewhere would. A symbolic link at the path is refused, and an
// existing file keeps its contents.
int OpenLockFile(const std::string& path, Handle& out) {
  out = NoHandle;
  if (InjectedFailure(Call::Lock)) return InjectedError(Call::Lock);
  const int fd =
      open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  detail::HandleOpened();
  out = fd;
  return 0;
}

}  // namespace backend::os
