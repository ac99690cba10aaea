// Fault injection: every fallible platform call asks here whether it should fail, so a test can
// make the Nth call of a kind fail and check that nothing was lost. The program never calls
// these; only tests do.
#pragma once

namespace win::faults {

enum class Site {
  CreateCompatibleDC,
  CreateBitmap,      // CreateCompatibleBitmap, CreateBitmapIndirect, LoadBitmap
  CreatePen,
  CreateBrush,
  CreateRegion,
  CreateWindow,
  RegisterClass,
  SetTimer,
  KillTimer,
  MakeProcInstance,
  OpenSound,
  LocalAlloc,
  // The system calls under the files, folders and profile functions: each counts one call of
  // the system and fails it with the system's usual errno for that call.
  OpenFile,     // opening a file to read it, or creating one (each replacement's temporary)
  ReadFile,
  WriteFile,
  FlushFile,    // to the disk: a finished file, or a folder after a rename into it
  CloseFile,
  ReplaceFile,  // the rename that puts a finished file in place
  MakeFolder,
  RemoveFile,
  FileFacts,    // stat of a path or an open file
  ReadLink,
  ListFolder,
  SetFileMode,
  SeekFile,
  LockFile,     // opening the lock file that running copies share, or one try at its lock
  Count_
};

// Called by the platform at each fallible call of the site; true means: fail this call.
bool ShouldFail(Site site);

// Test controls. FailNth(site, 1) fails the next call, 2 the one after it, and so on; the
// fault fires once. FailAlways fails every call until Reset.
void FailNth(Site site, int n);
void FailAlways(Site site);
void Reset();
// Calls of the site seen since the last Reset, failed ones included.
int CallCount(Site site);

// The system calls as one sequence, for sweeps that fail the 1st, 2nd, ... Nth of a whole
// operation: FailNthSystemCall(1) fails the next one of any kind, once.
void FailNthSystemCall(int n);
int SystemCallCount();
int SystemFaultsFired();  // injected system call failures since the last Reset
Site LastSystemFault();   // the site of the last of them; Count_ when none
// Files the platform holds open (none once every opened file was closed).
int OpenFileHandles();
// Off: files are not flushed to the disk (fuzzers on a throwaway folder). On after Reset.
void SetDiskFlushes(bool on);

}  // namespace win::faults
