/*
 * Lets calls of this seam fail on demand and keeps the counts that show what they did. Each call
 * that asks InjectedFailure advances a counter for its kind and one shared by every kind; either
 * can order the failure, and InjectedError then supplies the errno.
 */
#include "backend/posix/internals.h"

#include <array>
#include <cerrno>

#include "backend/fault_counter.h"

namespace backend::os {
namespace {

struct Counters {
  std::array<FaultCounter, static_cast<int>(Call::Count_)> calls{};
  FaultCounter any;  // every kind as one sequence
  int fired = 0;
  // Count_ means that nothing has fired yet; it is one past the last index of calls.
  Call lastFired = Call::Count_;
};
Counters counters;
int openHandles = 0;
bool diskFlushes = true;

FaultCounter& StateOf(Call call) { return counters.calls[static_cast<int>(call)]; }

}  // namespace

namespace detail {

bool InjectedFailure(Call call) {
  // Both counters advance before either answer is looked at: inside one || expression, a failure
  // of its kind would leave the shared sequence a call behind.
  const bool ofItsKind = StateOf(call).Count();
  const bool inSequence = counters.any.Count();
  if (ofItsKind || inSequence) {
    ++counters.fired;
    counters.lastFired = call;
  }
  return ofItsKind || inSequence;
}

int InjectedError(Call call) {
  switch (call) {
    case Call::Write: return ENOSPC;
    case Call::Read:
    case Call::FlushToDisk:
    case Call::Close:
    case Call::Rename:
    case Call::Seek: return EIO;
    case Call::SetMode: return EPERM;
    case Call::Lock: return EWOULDBLOCK;
    default: return EACCES;
  }
}

void HandleOpened() { ++openHandles; }
void HandleClosed() { --openHandles; }
bool DiskFlushesOn() { return diskFlushes; }

}  // namespace detail

void FailNth(Call call, int n) { StateOf(call).FailNth(n); }

void FailNthCall(int n) { counters.any.FailNth(n); }

void FailAlways(Call call) { StateOf(call).always = true; }

// Leaves openHandles and diskFlushes as they are.
void ResetFaults() { counters = Counters{}; }

int CallCount(Call call) { return StateOf(call).calls; }

int CallCount() { return counters.any.calls; }

int FaultsFired() { return counters.fired; }

Call LastFaultFired() { return counters.lastFired; }

int OpenHandles() { return openHandles; }

void SetDiskFlushes(bool on) { diskFlushes = on; }

}  // namespace backend::os
