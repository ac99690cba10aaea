// The boundary between our platform and the operating system's files, folders and environment.
//
// backend.h is the desktop; this is the rest of what the platform asks of the system: the
// environment, facts about a path, reading and writing files, folders, the document viewer's
// process. One implementation,
// backend/posix, serves every executable (the real desktop and the headless tests alike), so
// the kernel and the help viewer above it never call the system themselves.
//
// Conventions: every fallible call returns 0 or the errno of its failure and counts as one
// system call for the fault injection below (a failure injected there returns that call's
// usual errno and has no effect on the system). A Handle is a file descriptor; NoHandle is
// none. Paths are native ("/" separators), bytes as the system holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend::os {

// --- The environment: called by the kernel to find the Windows directory, by the help viewer
// to find the pages beside the program. Not fallible, not counted. -----------------------------
std::optional<std::string> EnvironmentVariable(const char* name);
// The home folder the password database gives the user, for when $HOME is unset.
std::optional<std::string> UserHomeFolder();
// The running executable's own path.
std::optional<std::string> ProgramPath();
unsigned EffectiveUserId();
// Seconds since the epoch, the clock file times are given in (the kernel ages stale files).
std::int64_t WallClockSeconds();
// Writes "bemaze: <line>" and a newline to standard error at once: what the platform tells
// whoever started the program when no window can (a file it read as missing, how it ended).
// Not fallible, not counted.
void WriteDiagnostic(const std::string& line);

// --- The signals that end the session ----------------------------------------------------
// Handlers for SIGTERM, SIGINT and SIGHUP that only note the first signal and wake every
// WaitForEndSignal, instead of the default that kills the process: the platform then saves and
// ends. False when they could not be installed (the signals keep their defaults). Called once
// by a desktop backend at its start. Not fallible otherwise, not counted.
bool ListenForEndSignals();
// The first of those signals that arrived; 0 when none has.
int EndSignal();
// "SIGTERM", "SIGINT", "SIGHUP", or "signal N".
std::string SignalName(int number);
// Waits up to timeoutMs (negative: without limit) for an end signal; true at once when one has
// come, now or before. False at once when the handlers are not installed.
bool WaitForEndSignal(int timeoutMs);
// The session ends without a signal (the display lost): every WaitForEndSignal returns from
// now on as after one, so the save's deadline runs; EndSignal stays 0.
void EndWithoutSignal();
// Ends the process at once with the exit code, running nothing more of ours.
[[noreturn]] void EndProcessNow(int exitCode);

// --- Facts about a path -------------------------------------------------------------------
enum class FileType { Regular, Directory, SymbolicLink, Other };
struct FileFacts {
  FileType type = FileType::Other;
  std::uint64_t size = 0;
  unsigned mode = 0;   // permission bits (07777)
  unsigned owner = 0;  // user id
  unsigned group = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;  // within the second
  std::uint64_t device = 0, inode = 0;
};
// The facts of what the path names; with followLinks false a symbolic link is described
// itself. ENOENT when nothing is there. Called by the kernel before reading, creating and
// replacing a file and when making folders.
int PathFacts(const std::string& path, bool followLinks, FileFacts& out);
// The text a symbolic link holds. Called by the kernel to save through a link.
int ReadSymbolicLink(const std::string& path, std::string& target);
// The path with every link and "." or ".." resolved; the path must exist. Called by the help
// viewer to show a plain path.
int CanonicalPath(const std::string& path, std::string& out);
// The names in a folder, "." and ".." left out. Called by the kernel to sweep stale
// temporary files.
int ListFolder(const std::string& folder, std::vector<std::string>& names);
// Called by the kernel to make the Windows directory.
int MakeFolder(const std::string& path, unsigned mode);

// --- Files --------------------------------------------------------------------------------
using Handle = int;
inline constexpr Handle NoHandle = -1;
// Opens for reading without waiting: a FIFO with no writer, a device or a lock never blocks
// the opening. Called by the kernel for OF_READ and the profile reader.
int OpenForReading(const std::string& path, Handle& out);
int HandleFacts(Handle handle, FileFacts& out);
// One read of up to count bytes (interrupted reads are retried); got 0 is the end.
int Read(Handle handle, void* bytes, std::size_t count, std::size_t& got);
// One write of up to count bytes; put may fall short.
int Write(Handle handle, const void* bytes, std::size_t count, std::size_t& put);
// whence as lseek's (SEEK_SET, SEEK_CUR, SEEK_END).
int Seek(Handle handle, std::int64_t offset, int whence, std::int64_t& position);
// Waits until what was written is on the disk.
int FlushToDisk(Handle handle);
// Closes the handle whatever is returned.
int Close(Handle handle);
// Creates a new file of mode 0600 from pattern, whose last six characters are "XXXXXX" and
// are replaced by the name chosen. Called by the kernel for each replacement of a file.
int CreateUniqueFile(std::string& pattern, Handle& out);
int SetFileMode(Handle handle, unsigned mode);
int Rename(const std::string& from, const std::string& to);
int RemoveFile(const std::string& path);
// Puts the folder's entries on the disk (after a rename into it).
int FlushFolderToDisk(const std::string& folder);

// --- Locks between processes --------------------------------------------------------------
// Opens the lock file at path, making it (mode 0600) when missing; a symbolic link in its place
// is refused (ELOOP). Called by the kernel to lock the Windows directory. Both calls count as
// Lock, so that the Nth Open of a save is the same with and without the lock.
int OpenLockFile(const std::string& path, Handle& out);
// Takes an exclusive lock on the opened file without waiting (flock): EWOULDBLOCK while another
// opening of the file holds it, in another process or in this one. Closing the handle releases
// it, and so does the end of the process, however it ends.
int TryLockExclusive(Handle handle);

// --- Documents: the user's viewer, a process of its own --------------------------------------
// Never reused within a run; 0 is "none".
using ViewerId = std::uint32_t;
// Opens a local file or URL in the user's viewer (xdg-open), without a shell, as a child of
// ours: /dev/null for its input, our standard output and error, no other descriptor. 0 when no
// viewer could be started. Called by a desktop that shows documents this way (backend/sdl's
// OpenDocument); not counted, since the headless desktop stands in for it in tests.
ViewerId OpenDocument(const std::string& pathOrUrl);
// Viewers started and not yet reported ended. Nothing wakes a wait when a child ends, so the
// desktop's wait looks at them now and then while there are any.
bool ViewersRunning();
struct EndedViewer {
  ViewerId viewer = 0;
  bool failed = false;  // it exited with an error: it found nothing to show the document with
};
// A viewer that has ended since the last call, reaped (no zombie stays); false when none has.
bool TakeEndedViewer(EndedViewer& out);

// --- Shared libraries opened when first needed ---------------------------------------------
// Opens a system library by its soname (dlopen, symbols bound at once and kept local), or
// nullptr when it is not installed. Called by the picture decoders at their first picture, so
// a run that decodes none never loads them. Not fallible in the counted sense, not counted.
void* OpenSharedLibrary(const char* soname);
// The address of a symbol of a library OpenSharedLibrary opened; nullptr when it lacks it.
void* SharedLibrarySymbol(void* library, const char* name);
// Gives the memory freed since back to the system (malloc_trim): the C library keeps large
// freed blocks for reuse, and a folder of photos read one by one would leave megabytes of them
// behind. Called by the kernel after loading a folder of pictures. Not fallible, not counted.
void ReturnFreedMemory();

// --- Test controls (reached through win/faults.h; the program never calls them) -----------
enum class Call {
  Open, Read, Write, FlushToDisk, Close, Rename, MakeFolder, Remove, PathFacts, ReadLink,
  ListFolder, SetMode, Seek, Lock, Count_
};
// FailNth(call, 1) fails the next call of that kind, FailNthCall(1) the next fallible call of
// any kind; each fires once. FailAlways fails every call of the kind until ResetFaults.
void FailNth(Call call, int n);
void FailNthCall(int n);
void FailAlways(Call call);
void ResetFaults();
int CallCount(Call call);  // since the last ResetFaults, failed ones included
int CallCount();           // every kind
// The calls whose failure was injected since the last ResetFaults, and the kind of the last.
int FaultsFired();
Call LastFaultFired();  // Count_ when none
// Handles opened through this seam and not yet closed.
int OpenHandles();
// Off: FlushToDisk and FlushFolderToDisk do nothing (fuzzers on a throwaway folder, where a
// disk flush per input would be all the time spent). On at start.
void SetDiskFlushes(bool on);

}  // namespace backend::os
