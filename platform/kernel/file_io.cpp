#include "kernel/file_io.h"

#include <algorithm>
#include <cerrno>

#include "core/session_record.h"
#include "kernel/folder_trust.h"
#include "kernel/paths.h"

namespace win::kernel {
namespace {

namespace os = backend::os;

void CloseQuietly(os::Handle& handle) {
  if (handle != os::NoHandle) os::Close(handle);
  handle = os::NoHandle;
}

// The player's read-only mark is a promise not to change the file; root included.
bool WritableByUs(const os::FileFacts& facts) {
  if (facts.owner == os::EffectiveUserId()) return (facts.mode & 0200) != 0;
  return (facts.mode & 0022) != 0;
}

}  // namespace

bool FollowLinks(const std::string& path, std::string& target, int& error) {
  target = path;
  for (int hop = 0; hop < 40; ++hop) {
    // Someone else could have put this name there, or could swap it once looked at.
    if (TrustOfFolder(FolderOf(target)) != FolderTrust::UsersOwn) return (error = EACCES, false);
    os::FileFacts facts;
    error = os::PathFacts(target, false, facts);
    if (error == ENOENT) return (error = 0, true);
    if (error != 0) return false;
    if (facts.type != os::FileType::SymbolicLink) return true;
    std::string leadsTo;
    if ((error = os::ReadSymbolicLink(target, leadsTo)) != 0) return false;
    target = !leadsTo.empty() && leadsTo.front() == '/' ? leadsTo
                                                         : FolderOf(target) + "/" + leadsTo;
  }
  error = ELOOP;
  return false;
}

RefusedFolder RefusedFolderOf(const std::string& path) {
  std::string target;
  int error = 0;
  if (FollowLinks(path, target, error) || error != EACCES) return {};
  const std::string folder = FolderOf(target);
  const FolderTrust trust = TrustOfFolder(folder);
  if (trust == FolderTrust::UsersOwn) return {};  // refused by the system, for its own reason
  return {folder, trust};
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         int& error) {
  os::Handle handle = os::NoHandle;
  if ((error = os::OpenForReading(path, handle)) != 0) return std::nullopt;
  os::FileFacts facts;
  error = os::HandleFacts(handle, facts);
  if (error == 0 && facts.type != os::FileType::Regular)
    error = facts.type == os::FileType::Directory ? EISDIR : NotARegularFile;
  if (error == 0 && facts.size > maxBytes) error = LargerThanTheLimit;
  std::string bytes;
  if (error == 0) {
    // One buffer of the file's size and a byte to see its end in: a big file costs its size
    // once, not twice. It grows only if the file does while it is read, and never past the
    // limit and that byte.
    bytes.resize(static_cast<std::size_t>(facts.size) + 1);
    std::size_t done = 0;
    for (;;) {
      if (done == bytes.size()) {
        if (done > maxBytes) {
          error = LargerThanTheLimit;
          break;
        }
        bytes.resize(std::min(std::max(done + 4096, done * 2), maxBytes + 1));
      }
      std::size_t got = 0;
      if ((error = os::Read(handle, bytes.data() + done, bytes.size() - done, got)) != 0) break;
      if (got == 0) break;
      done += got;
    }
    bytes.resize(done);
  }
  const int closed = os::Close(handle);
  if (error == 0) error = closed;
  if (error != 0) return std::nullopt;
  return bytes;
}

bool BeginReplace(const std::string& path, PendingFile& pending, int& error) {
  pending = PendingFile{};
  if (!FollowLinks(path, pending.targetPath, error)) return false;
  os::FileFacts old;
  const int oldError = os::PathFacts(pending.targetPath, true, old);
  if (oldError == 0 && old.type == os::FileType::Directory) return (error = EISDIR, false);
  const std::string folder = FolderOf(pending.targetPath);
  const std::string name = NameOf(pending.targetPath);
  RemoveStaleTemporaryFiles(folder, name);
  std::string temporary = folder + "/." + name + ".XXXXXX";
  os::Handle handle = os::NoHandle;
  if ((error = os::CreateUniqueFile(temporary, handle)) != 0) return false;
  pending.handle = handle;
  pending.temporaryPath = temporary;
  // The replacement keeps the permissions the user gave the old file.
  if (oldError == 0 && old.type == os::FileType::Regular &&
      (error = os::SetFileMode(handle, old.mode)) != 0) {
    AbandonReplace(pending);
    return false;
  }
  error = 0;
  return true;
}

std::size_t WritePending(PendingFile& pending, const void* bytes, std::size_t count) {
  if (pending.writeFailed || pending.handle == os::NoHandle) return 0;
  const char* next = static_cast<const char*>(bytes);
  std::size_t written = 0;
  while (written < count) {
    std::size_t put = 0;
    const int error = os::Write(pending.handle, next + written, count - written, put);
    if (error != 0 || put == 0) {
      pending.writeFailed = true;
      pending.error = error != 0 ? error : ENOSPC;
      break;
    }
    written += put;
  }
  return written;
}

bool FinishReplace(PendingFile& pending, int& error) {
  if (pending.handle == os::NoHandle) return (error = EBADF, false);
  error = pending.writeFailed ? pending.error : os::FlushToDisk(pending.handle);
  const int closed = os::Close(pending.handle);
  pending.handle = os::NoHandle;
  if (error == 0) error = closed;
  if (error == 0) {
    // Only a regular file the player lets us change is replaced; a FIFO or a device in its
    // place, or a read-only mark, stays as it is.
    os::FileFacts old;
    const int oldError = os::PathFacts(pending.targetPath, true, old);
    if (oldError == 0 && old.type != os::FileType::Regular) error = NotARegularFile;
    else if (oldError == 0 && !WritableByUs(old)) error = EACCES;
    else if (oldError != 0 && oldError != ENOENT) error = oldError;
  }
  if (error == 0) error = os::Rename(pending.temporaryPath, pending.targetPath);
  if (error != 0) {
    AbandonReplace(pending);
    core::NoteFileNotSaved(pending.targetPath);
    return false;
  }
  pending.temporaryPath.clear();
  core::NoteFileSaved(pending.targetPath);
  // The rename is only durable once the folder's entry is on the disk too; the new file is in
  // place either way, so a failure here is no failure of the save.
  os::FlushFolderToDisk(FolderOf(pending.targetPath));
  return true;
}

void AbandonReplace(PendingFile& pending) {
  CloseQuietly(pending.handle);
  if (!pending.temporaryPath.empty()) os::RemoveFile(pending.temporaryPath);
  pending.temporaryPath.clear();
}

bool ReplaceFileContents(const std::string& path, const std::string& bytes, int& error) {
  PendingFile pending;
  if (!BeginReplace(path, pending, error)) return false;
  WritePending(pending, bytes.data(), bytes.size());
  return FinishReplace(pending, error);
}

}  // namespace win::kernel
