// One kind of fallible call as fault injection sees it: how often it was called and which
// call, if any, must fail. Used by the system seam's counters and by the platform's own.
#pragma once

namespace backend {

struct FaultCounter {
  int calls = 0;
  int failAt = 0;  // the call number that fails; 0: none
  bool always = false;

  // Counts a call; true when it must fail. A FailNth fault fires once.
  bool Count() {
    ++calls;
    if (failAt != 0 && calls == failAt) {
      failAt = 0;
      return true;
    }
    return always;
  }
  void FailNth(int n) { failAt = n > 0 ? calls + n : 0; }
};

}  // namespace backend
