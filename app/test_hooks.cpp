// TEST-ONLY: the hooks of test_hooks.h. Compiled only with BEMAZE_TEST_HOOKS, never into the
// release build, so they may read the environment and write to stderr themselves.
#include "app/test_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/test_hooks_invariants.h"
#include "engine/game_state.h"
#include "halloffame/hof_dialogs.h"
#include "win/gdi.h"
#include "win/user.h"

namespace {

// With these defaults each hook is off. The presets have their own flags beside their values, so
// that zero seconds or zero lapses can still be asked for.
struct TestHooks {
  bool presetElapsed = false;
  std::int16_t elapsedSeconds = 0;
  bool checkInvariants = false;
  bool reportGdi = false;
  bool reportDeals = false;
  int gdiObjectsAtStart = 0;
  // -1 means not counted yet. It is still -1 at exit when the loop ended before handling a single
  // message.
  int iconsAfterStartUp = -1;
  bool offerResult = false;
  std::int16_t resultLapses = 0;
  std::int16_t resultSeconds = 0;
};

TestHooks hooks;

// Only the first character counts: "1" and "10" switch a hook on, while "0", "true", an empty
// value and an unset variable leave it off.
bool Enabled(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '1';
}

// A whole decimal number from min to max, or false.
bool ParseNumber(const char* text, char** end, long min, long max, long& value) {
  // strtol leaves end at the first character it did not use, or at text itself when there were no
  // digits. "12x" therefore passes here with 12, and the caller must check what follows.
  value = std::strtol(text, end, 10);
  return *end != text && value >= min && value <= max;
}

// The text is flushed before abort, which runs no destructors or exit handlers; the report of
// TestHooksAtExit is then never written.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bemaze: TEST HOOK: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void StartTestHooks() {
  // A second start in the same process inherits nothing from the first.
  hooks = TestHooks{};
  long value = 0;
  char* end = nullptr;
  if (const char* elapsed = std::getenv("BEMAZE_TEST_ELAPSED")) {
    if (!ParseNumber(elapsed, &end, 0, 999, value) || *end != '\0')
      Fail("BEMAZE_TEST_ELAPSED wants a number from 0 to 999, not \"" + std::string(elapsed) + "\"");
    hooks.presetElapsed = true;
    hooks.elapsedSeconds = static_cast<std::int16_t>(value);
  }
  if (const char* result = std::getenv("BEMAZE_TEST_RESULT")) {
    long seconds = 0;
    // "3,42" is read in two steps: the first stops at the comma with 3, the second starts behind
    // it and must end the string with 42. The order of the tests matters, since end + 1 may be
    // read only once the comma has been found.
    if (!ParseNumber(result, &end, 0, 32767, value) || *end != ',' ||
        !ParseNumber(end + 1, &end, 0, 999, seconds) || *end != '\0')
      Fail("BEMAZE_TEST_RESULT wants lapses,seconds, not \"" + std::string(result) + "\"");
    hooks.offerResult = true;
    hooks.resultLapses = static_cast<std::int16_t>(value);
    hooks.resultSeconds = static_cast<std::int16_t>(seconds);
  }
  hooks.checkInvariants = Enabled("BEMAZE_TEST_INVARIANTS");
  hooks.reportGdi = Enabled("BEMAZE_TEST_GDI_REPORT");
  hooks.reportDeals = Enabled("BEMAZE_TEST_DEALS");
  // The baseline for the exit report, taken before start-up loads its bitmaps and windows.
  hooks.gdiObjectsAtStart = win::GdiLiveObjectCount();
}

namespace {

void ReportDeal() {
  std::string faces;
  const int size = gameState.settings.boardSize;
  for (int column = 0; column < size; ++column)
    for (int row = 0; row < size; ++row) faces += " " + std::to_string(gameState.cellFace[column][row]);
  std::fprintf(stderr, "bemaze: TEST HOOK: deal at tick %lu:%s\n",
               static_cast<unsigned long>(win::GetCurrentTime()), faces.c_str());
  std::fflush(stderr);
}

}  // namespace

void TestHooksAfterDeal() {
  // This overwrites the clock after the deal has set up the game, so each new deal starts from the
  // preset again.
  if (hooks.presetElapsed) gameState.elapsedSeconds = hooks.elapsedSeconds;
  if (hooks.reportDeals) ReportDeal();
}

void TestHooksAfterMessage() {
  // Icons are counted once the window classes, which keep theirs for the run, are registered.
  if (hooks.iconsAfterStartUp < 0) hooks.iconsAfterStartUp = win::GdiLiveIconCount();
  if (hooks.offerResult) {
    hooks.offerResult = false;  // once; the dialogs below run loops of their own
    RecordHallOfFameResult(gameState.settings.playerNames[0], BoardIndex(), hooks.resultLapses,
                           hooks.resultSeconds);
  }
  // The check comes last, so it also sees the state that an offered result and its dialogs leave
  // behind.
  if (!hooks.checkInvariants) return;
  const std::string broken = BrokenGameInvariant(gameState);
  if (!broken.empty()) Fail("game invariant broken: " + broken);
}

void TestHooksAtExit() {
  if (!hooks.reportGdi) return;
  std::fprintf(stderr,
               "bemaze: TEST HOOK: gdi objects at start %d, at exit %d; icons after start-up %d, at exit %d\n",
               hooks.gdiObjectsAtStart, win::GdiLiveObjectCount(), hooks.iconsAfterStartUp,
               win::GdiLiveIconCount());
  std::fflush(stderr);
}
