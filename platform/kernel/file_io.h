// Reading a whole file and replacing one atomically: the new bytes go to a temporary file beside
// the file, are flushed to the disk and renamed over it, so a crash or a full disk at any moment
// leaves either the old file or the new one, whole. A symbolic link is saved through: the file
// it leads to is the one replaced, and the link stays; but only where every folder on the way is
// the user's alone (folder_trust.h): a link in another folder may have been planted there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "backend/system.h"
#include "kernel/folder_trust.h"

namespace win::kernel {

// What a path that names something other than a regular file (a FIFO, a device, a socket)
// gives: it is read as missing, and never replaced.
inline constexpr int NotARegularFile = 22;  // EINVAL

// What a file larger than its reader takes gives: it is read as missing, whatever its size
// (a sparse file of terabytes costs nothing), and memory stays bounded by the limit.
inline constexpr int LargerThanTheLimit = 27;  // EFBIG

// The file's bytes, at most maxBytes of them, or nothing with error set to the errno (ENOENT
// when it does not exist, EISDIR for a folder, NotARegularFile for anything else that is not a
// regular file, LargerThanTheLimit for a file, or one growing while it is read, past maxBytes).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes,
                                         int& error);

// A replacement in progress.
struct PendingFile {
  backend::os::Handle handle = backend::os::NoHandle;
  std::string temporaryPath;
  std::string targetPath;  // the file replaced: the path given, or where its links lead
  bool writeFailed = false;  // a write failed or fell short: the file must not replace the old
  int error = 0;             // errno of the first failure
};

// The file a path leads to through its symbolic links, or the path itself when it names no link
// (a file that does not exist yet included; a link to a missing file leads to where the file will
// be made). Each folder on the way is looked at before anything in it: a name in one that is not
// the user's alone is neither followed nor to be written (EACCES), and target is then that name.
bool FollowLinks(const std::string& path, std::string& target, int& error);

// Why a save of the path would be refused: the first folder on the way to the file (the path's
// own, then those its links lead into) that is not the user's alone, and how; UsersOwn with no
// folder when none is.
struct RefusedFolder {
  std::string folder;
  FolderTrust trust = FolderTrust::UsersOwn;
};
RefusedFolder RefusedFolderOf(const std::string& path);

// Creates the temporary file beside the target, after removing stale ones of an earlier save
// there. False with error set when it cannot (EISDIR when the path is a folder, EACCES when the
// folder holding the path's name, or one its links lead into, is not the user's alone).
bool BeginReplace(const std::string& path, PendingFile& pending, int& error);
// Writes all bytes or marks the file failed; returns the count written.
std::size_t WritePending(PendingFile& pending, const void* bytes, std::size_t count);
// Flushes, closes and renames into place. Fails, removing the temporary file and leaving the
// old one, after any earlier failure, and when the target is not a regular file or is
// read-only (EACCES): the player's read-only file is kept.
bool FinishReplace(PendingFile& pending, int& error);
// Drops the temporary file without touching the old one.
void AbandonReplace(PendingFile& pending);

// The whole replacement in one call.
bool ReplaceFileContents(const std::string& path, const std::string& bytes, int& error);

// Removes temporary files that an interrupted save of ours left in the folder (".NAME.XXXXXX"
// with NAME the given one, or any NAME when it is empty): only regular files of this user
// untouched for a while, so that a save another running copy is making is never disturbed.
void RemoveStaleTemporaryFiles(const std::string& folder, const std::string& name);

}  // namespace win::kernel
