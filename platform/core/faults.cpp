#include "win/faults.h"

#include <array>

namespace win::faults {
namespace {

struct SiteState {
  int calls = 0;
  int failAt = 0;  // the call number that fails; 0: none
  bool always = false;
};
std::array<SiteState, static_cast<int>(Site::Count_)> sites;

SiteState& StateOf(Site site) { return sites[static_cast<int>(site)]; }

}  // namespace

bool ShouldFail(Site site) {
  SiteState& s = StateOf(site);
  ++s.calls;
  if (s.always) return true;
  if (s.failAt != 0 && s.calls == s.failAt) {
    s.failAt = 0;
    return true;
  }
  return false;
}

void FailNth(Site site, int n) {
  SiteState& s = StateOf(site);
  s.failAt = n > 0 ? s.calls + n : 0;
}

void FailAlways(Site site) { StateOf(site).always = true; }

void Reset() { sites = {}; }

int CallCount(Site site) { return StateOf(site).calls; }

}  // namespace win::faults
