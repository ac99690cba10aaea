#include "kernel/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win/faults.h"

namespace win::kernel {
namespace {

using faults::Site;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CloseQuietly(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The rename is only durable once the folder's entry is on the disk too.
void FlushFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, int& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  error = 0;
  return bytes;
}

bool BeginReplace(const std::string& finalPath, PendingFile& pending, int& error) {
  pending = PendingFile{};
  pending.finalPath = finalPath;
  struct stat old {};
  const bool oldExists = stat(finalPath.c_str(), &old) == 0;
  if (oldExists && !S_ISREG(old.st_mode)) {
    error = S_ISDIR(old.st_mode) ? EISDIR : EACCES;
    return false;
  }
  if (faults::ShouldFail(Site::OpenFile)) {
    error = EACCES;
    return false;
  }
  std::string temporary = FolderOf(finalPath) + "/." + NameOf(finalPath) + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  // The replacement keeps the permissions the user gave the old file.
  if (oldExists) fchmod(fd, old.st_mode & 07777);
  pending.fd = fd;
  pending.temporaryPath = temporary;
  error = 0;
  return true;
}

std::size_t WritePending(PendingFile& pending, const void* bytes, std::size_t count) {
  if (pending.writeFailed || pending.fd < 0) return 0;
  if (faults::ShouldFail(Site::WriteFile)) {
    pending.writeFailed = true;
    pending.error = ENOSPC;
    return 0;
  }
  const char* next = static_cast<const char*>(bytes);
  std::size_t written = 0;
  while (written < count) {
    const ssize_t put = write(pending.fd, next + written, count - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      pending.writeFailed = true;
      pending.error = put < 0 ? errno : ENOSPC;
      break;
    }
    written += static_cast<std::size_t>(put);
  }
  return written;
}

bool FinishReplace(PendingFile& pending, int& error) {
  if (pending.fd < 0) {
    error = EBADF;
    return false;
  }
  if (pending.writeFailed) {
    error = pending.error;
    AbandonReplace(pending);
    return false;
  }
  if (fsync(pending.fd) != 0) {
    error = errno;
    AbandonReplace(pending);
    return false;
  }
  const int closed = close(pending.fd);
  pending.fd = -1;
  if (closed != 0) {
    error = errno;
    AbandonReplace(pending);
    return false;
  }
  if (faults::ShouldFail(Site::ReplaceFile)) {
    error = EIO;
    AbandonReplace(pending);
    return false;
  }
  if (rename(pending.temporaryPath.c_str(), pending.finalPath.c_str()) != 0) {
    error = errno;
    AbandonReplace(pending);
    return false;
  }
  FlushFolder(FolderOf(pending.finalPath));
  pending.temporaryPath.clear();
  error = 0;
  return true;
}

void AbandonReplace(PendingFile& pending) {
  CloseQuietly(pending.fd);
  if (!pending.temporaryPath.empty()) unlink(pending.temporaryPath.c_str());
  pending.temporaryPath.clear();
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes, int& error) {
  PendingFile pending;
  if (!BeginReplace(path, pending, error)) return false;
  WritePending(pending, bytes.data(), bytes.size());
  return FinishReplace(pending, error);
}

}  // namespace win::kernel
