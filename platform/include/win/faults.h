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
  OpenFile,
  WriteFile,
  ReplaceFile,  // the rename that puts a finished file in place
  LocalAlloc,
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

}  // namespace win::faults
