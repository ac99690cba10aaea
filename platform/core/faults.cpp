/*
 * Arms and counts deliberate failures, one counter per site. FailNth, FailAlways and CallCount
 * first ask SystemCallOf: a site that stands for a system call is passed on to backend::os, any
 * other uses the array here. ShouldFail counts a call in that array and tells its caller whether
 * to fail. Both halves keep their state for the whole process until Reset.
 */
#include "win/faults.h"

#include <array>
#include <optional>

#include "backend/fault_counter.h"
#include "backend/system.h"

namespace win::faults {
namespace {

std::array<backend::FaultCounter, static_cast<int>(Site::Count_)> sites;

// No range check: Site::Count_, which LastSystemFault can return, would index past the end.
backend::FaultCounter& StateOf(Site site) { return sites[static_cast<int>(site)]; }

// The sites below the platform: their counters live in the system seam, where the calls are.
std::optional<backend::os::Call> SystemCallOf(Site site) {
  using backend::os::Call;
  // A site without a case here falls to the array above, so a new site below the platform needs
  // its case, or arming it would never reach backend::os.
  switch (site) {
    case Site::OpenFile: return Call::Open;
    case Site::ReadFile: return Call::Read;
    case Site::WriteFile: return Call::Write;
    case Site::FlushFile: return Call::FlushToDisk;
    case Site::CloseFile: return Call::Close;
    case Site::ReplaceFile: return Call::Rename;
    case Site::MakeFolder: return Call::MakeFolder;
    case Site::RemoveFile: return Call::Remove;
    case Site::FileFacts: return Call::PathFacts;
    case Site::ReadLink: return Call::ReadLink;
    case Site::ListFolder: return Call::ListFolder;
    case Site::SetFileMode: return Call::SetMode;
    case Site::SeekFile: return Call::Seek;
    case Site::LockFile: return Call::Lock;
    default: return std::nullopt;
  }
}

}  // namespace

bool ShouldFail(Site site) { return StateOf(site).Count(); }

void FailNth(Site site, int n) {
  if (const auto call = SystemCallOf(site)) return backend::os::FailNth(*call, n);
  StateOf(site).FailNth(n);
}

void FailAlways(Site site) {
  if (const auto call = SystemCallOf(site)) return backend::os::FailAlways(*call);
  StateOf(site).always = true;
}

void Reset() {
  sites = {};
  backend::os::ResetFaults();
  // Flushing is a switch apart from the counters, so it is put back on its own.
  backend::os::SetDiskFlushes(true);
}

int CallCount(Site site) {
  if (const auto call = SystemCallOf(site)) return backend::os::CallCount(*call);
  return StateOf(site).calls;
}

void FailNthSystemCall(int n) { backend::os::FailNthCall(n); }
int SystemCallCount() { return backend::os::CallCount(); }
int SystemFaultsFired() { return backend::os::FaultsFired(); }

Site LastSystemFault() {
  const backend::os::Call last = backend::os::LastFaultFired();
  // Searches the table backwards by trying each site; Count_ means that no site stands for the
  // call.
  for (int site = 0; site < static_cast<int>(Site::Count_); ++site) {
    const auto call = SystemCallOf(static_cast<Site>(site));
    if (call && *call == last) return static_cast<Site>(site);
  }
  return Site::Count_;
}
int OpenFileHandles() { return backend::os::OpenHandles(); }
void SetDiskFlushes(bool on) { backend::os::SetDiskFlushes(on); }

}  // namespace win::faults
