// KERNEL: the Windows directory, profile (.ini) files, files, local memory, string helpers and
// the binding of callbacks to the module instance.
//
// A file name without a directory lies in the Windows directory, the per-user folder
// $XDG_CONFIG_HOME/bemazement (~/.config/bemazement when XDG_CONFIG_HOME is unset). Paths may
// use "\" as the separator, the way the program builds them ("<dir>\BOARD4.HOF").
// Every file that is written is replaced atomically, so a crash or a full disk leaves the old
// file whole.
#pragma once

#include <cstdarg>

#include "win/faults.h"
#include "win/types.h"

namespace win {

// --- The Windows directory -----------------------------------------------------------------
// Copies the folder's path (no trailing separator) into buffer and returns its length. When
// size is too small, copies nothing and returns the size needed, the NUL included. The folder
// is made when missing (mode 0700, parents as needed); when it cannot be, its path is still
// given, and files opened in it fail with the system's reason. Returns 0 when no home folder
// is known.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

// --- Sharing the Windows directory with other running copies --------------------------------
// Every running copy of the program reads and writes the same files there. A copy about to
// change them takes the directory for itself while it reads each file again and writes it back,
// so that no other copy's save falls in between and each can merge its changes into what the
// others saved. The profile writer takes it for each file of the directory it writes; a
// program that changes several files takes it around them all. Holds nest: every call, whatever
// it returns, is matched by one UnlockWindowsDirectory, and only the outermost lets go.
//
// While another copy holds it, this waits, 5 seconds at most (a copy that was stopped must not
// stop this one's save too), then goes on without it, saying so on standard error, as it does
// when the lock cannot be had at all. It returns whether files may be written there: WD_SAFE,
// or why not, when the folder is not the user's alone: WD_NOTOWNED (it belongs to another user)
// or WD_WRITABLEBYOTHERS (its group or everyone may change it). Nothing is then written there,
// by any call: another user could have put a link there to any file the player may write.
// Files there are still read.
inline constexpr UINT WD_SAFE = 0;
inline constexpr UINT WD_NOTOWNED = 1;
inline constexpr UINT WD_WRITABLEBYOTHERS = 2;
UINT LockWindowsDirectory();
void UnlockWindowsDirectory();
// A file of the directory that is a symbolic link is saved where the link leads, and only while
// every folder on the way is the user's alone too: a link met in another folder, or a file that
// would be put in one, is refused as the directory itself would be. After a save of the file
// failed, this tells whether that was why: WD_SAFE, or WD_NOTOWNED or WD_WRITABLEBYOTHERS with
// folder set to the first such folder on the way (at most size - 1 characters and a NUL; empty
// for WD_SAFE).
UINT CheckSaveFolder(LPCSTR fileName, LPSTR folder, int size);

// --- Profile files -------------------------------------------------------------------------
// Sections and keys are matched without regard to case; blanks around "=" and around the value
// are not part of it. The integer is the decimal number at the start of the value (an optional
// "-" first); a value that does not start with one reads 0.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// Copies at most size - 1 characters and a NUL; returns the characters copied.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size, LPCSTR fileName);
// Lines may end in CR LF, LF or CR; the file is read once and kept while it stays the same, so
// the keys read one after another cost one reading.
// Creates the file and the section when missing, replaces the key's value in place or appends
// the key at the end of its section, and keeps every other line (all written with CR LF).
// FALSE when the file cannot be written (the old one is then left as it was: one that is
// read-only or no regular file is never replaced, nor one in a folder that is not the user's
// alone, see LockWindowsDirectory) or when a name or the value holds a line
// break (or a key holds "=", a section "]"), which the file could not keep. With section, key
// and value all null it writes nothing: it flushes what is kept of the file (returns FALSE).
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// Several keys of one section in one replacement of the file: the same result as writing each
// with WritePrivateProfileString in turn, but a crash in between leaves the old file or the new
// one, never a mixture. Nothing is written when any entry could not be stored. For a file of
// the Windows directory both hold it (LockWindowsDirectory) from reading the file to putting the
// new one in place, so keys another copy wrote meanwhile are kept. An entry marked
// onlyWhenMissing is written only where the section holds no such key: a value present stays
// as the file has it.
struct PROFILEENTRY {
  LPCSTR key;
  LPCSTR value;
  BOOL onlyWhenMissing = FALSE;
};
BOOL WritePrivateProfileEntries(LPCSTR section, const PROFILEENTRY* entries, int count,
                                LPCSTR fileName);

// --- Files ---------------------------------------------------------------------------------
inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_PARSE = 0x0100;
inline constexpr UINT OF_CREATE = 0x1000;

// Any path this system accepts (PATH_MAX, the NUL included), not the environment's 128, so
// that a deep home folder still fits whole.
inline constexpr int OFS_MAXPATHNAME = 4096;
struct OFSTRUCT {
  BYTE cBytes = 0;  // filled in by OpenFile
  BYTE fFixedDisk = 1;
  WORD nErrCode = 0;  // the failure's classic errno number (2 for a missing file); 0 on success
  char szPathName[OFS_MAXPATHNAME] = {};
};

// OF_READ opens an existing regular file, never waiting (a FIFO or a device is refused as a
// file that is not there would be). OF_CREATE | OF_WRITE creates the file or truncates it: the
// bytes go to a temporary file beside it (beside the file a symbolic link leads to) that
// replaces the old one at _lclose, so until then the old content stays readable. Returns
// HFILE_ERROR with nErrCode set to the failure's errno number on failure (ENAMETOOLONG for a path of
// OFS_MAXPATHNAME or more, EACCES for a file whose folder, or one its links lead into, is not the
// user's alone: see CheckSaveFolder). OF_PARSE
// only fills in the structure: szPathName is the whole path a bare name stands for, in the
// Windows directory, and nothing is opened or made (0, or HFILE_ERROR as for any opening).
HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style);
// The count of bytes read or written, or HFILE_ERROR as a UINT.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
inline constexpr int FILE_BEGIN = 0, FILE_CURRENT = 1, FILE_END = 2;
// Moves the file position; returns the new position or HFILE_ERROR. _llseek(f, 0, FILE_END)
// gives the length.
LONG _llseek(HFILE file, LONG offset, int origin);
// 0 on success. For a file being written, HFILE_ERROR when a write failed or the finished file
// could not be put in place (the old one is read-only or no regular file); the old file is then
// untouched.
HFILE _lclose(HFILE file);

// --- Local memory --------------------------------------------------------------------------
inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_MOVEABLE = 0x0002;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
HLOCAL LocalAlloc(UINT flags, UINT bytes);
void* LocalLock(HLOCAL memory);      // nullptr for a stale handle
BOOL LocalUnlock(HLOCAL memory);     // FALSE once no lock is left
HLOCAL LocalFree(HLOCAL memory);     // 0 on success, the handle itself on failure

// --- Strings (Windows-1252 bytes; a null pointer counts as an empty string) ----------------
int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
// Copies at most size - 1 characters and a NUL.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size);
LPSTR lstrcat(LPSTR destination, LPCSTR source);
int lstrcmp(LPCSTR a, LPCSTR b);  // <0, 0, >0 by byte value

// Our own formatter: %d %i %u %x %X %s %c %% with the flags "-" and "0", a width and an "l"
// size prefix (LONG is an int here). Writes at most 1024 bytes, the NUL included, and returns
// the characters written without the NUL.
inline constexpr int WSPRINTF_LIMIT = 1024;
int wvsprintf(LPSTR output, LPCSTR format, std::va_list arguments);
int wsprintf(LPSTR output, LPCSTR format, ...);

// --- Callbacks bound to the module instance ------------------------------------------------
// One address space and one data segment: the binding is the procedure itself. It can fail
// like the real one, so the program's failure paths stay reachable.
template <class Procedure>
Procedure MakeProcInstance(Procedure procedure, HINSTANCE) {
  if (faults::ShouldFail(faults::Site::MakeProcInstance)) return nullptr;
  return procedure;
}
template <class Procedure>
void FreeProcInstance(Procedure) {}

// Sleeps about `ms` milliseconds without looking at messages: the program's busy waits call it
// between readings of the tick count so that a wait does not burn a core. On the headless
// backend it advances the virtual clock instead.
void Sleep(DWORD ms);

}  // namespace win
