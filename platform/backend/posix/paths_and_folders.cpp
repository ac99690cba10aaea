// Facts about paths, links and folders.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "backend/posix/internals.h"
#include "backend/system.h"

namespace backend::os {
namespace {

using detail::InjectedError;
using detail::InjectedFailure;

// Asks the system about paths, links and folders, and makes folders. The calls that reach the
// system first ask InjectedFailure, so an injected fault returns before anything is touched;
// otherwise they return 0 or the errno. Results reach the caller's object only after the system
// call has succeeded, so a failure leaves it as it was. PathFacts hands its stat record to
// Describe, which sorts the mode into a FileType here.
FileType TypeOf(mode_t mode) {
  if (S_ISREG(mode)) return FileType::Regular;
  if (S_ISDIR(mode)) return FileType::Directory;
  if (S_ISLNK(mode)) return FileType::SymbolicLink;
  return FileType::Other;
}

}  // namespace

namespace detail {

void Describe(const struct stat& info, FileFacts& out) {
  out.type = TypeOf(info.st_mode);
  out.size = static_cast<std::uint64_t>(info.st_size);
  // Drops the file type bits and keeps the permissions with setuid, setgid and sticky: 0100644
  // becomes 0644.
  out.mode = static_cast<unsigned>(info.st_mode & 07777);
  out.owner = static_cast<unsigned>(info.st_uid);
  out.group = static_cast<unsigned>(info.st_gid);
  out.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
  out.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
  out.device = static_cast<std::uint64_t>(info.st_dev);
  out.inode = static_cast<std::uint64_t>(info.st_ino);
}

}  // namespace detail

int PathFacts(const std::string& path, bool followLinks, FileFacts& out) {
  if (InjectedFailure(Call::PathFacts)) return InjectedError(Call::PathFacts);
  struct stat info {};
  // Only lstat can yield SymbolicLink; stat follows the link and fails with ENOENT when its target
  // is gone.
  const int result = followLinks ? stat(path.c_str(), &info) : lstat(path.c_str(), &info);
  if (result != 0) return errno;
  detail::Describe(info, out);
  return 0;
}

int ReadSymbolicLink(const std::string& path, std::string& target) {
  if (InjectedFailure(Call::ReadLink)) return InjectedError(Call::ReadLink);
  std::string buffer(PATH_MAX, '\0');
  const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
  if (length < 0) return errno;
  // readlink cuts a long target without an error, so a full buffer may hold a cut one and is
  // refused.
  if (static_cast<std::size_t>(length) >= buffer.size()) return ENAMETOOLONG;
  buffer.resize(static_cast<std::size_t>(length));
  target = std::move(buffer);
  return 0;
}

int CanonicalPath(const std::string& path, std::string& out) {
  if (InjectedFailure(Call::PathFacts)) return InjectedError(Call::PathFacts);
  // Given a null buffer, realpath allocates the result, which has to be freed here once copied.
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return errno;
  out = resolved;
  std::free(resolved);
  return 0;
}

int ListFolder(const std::string& folder, std::vector<std::string>& names) {
  if (InjectedFailure(Call::ListFolder)) return InjectedError(Call::ListFolder);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return errno;
  names.clear();
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return 0;
}

int MakeFolder(const std::string& path, unsigned mode) {
  if (InjectedFailure(Call::MakeFolder)) return InjectedError(Call::MakeFolder);
  // The process umask narrows mode: 0777 under 022 gives 0755. An existing path returns EEXIST.
  return mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

}  // namespace backend::os
