// The real program on the headless backend, with the records of the Hall of Fame and the two
// boxes as a new process finds them; Hall of Fame files as bytes come from support/hof_bytes.h.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "base/shell_state.h"
#include "halloffame/hof_dialogs.h"
#include "support/program_fixture.h"
#include "support/hof_bytes.h"
#include "ui/about_box.h"
#include "ui/report_box.h"
#include "win/dialog.h"
#include "win/kernel.h"

namespace win {
// Rectangles print as their four coordinates in failure messages.
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace win

namespace endingstest {

using testsupport::HofFileBytes;
using testsupport::HofRow;
using testsupport::HofRowBytes;

class EndingsTest : public programtest::ProgramTest {
 protected:
  // The base resets the window system; these records must start afresh with it (the shadow
  // class, above all, is gone with the old window system).
  void Start() {
    reportBoxState = ReportBoxState{};
    aboutBoxState = AboutBoxState{};
    std::memset(pendingName, 0, sizeof pendingName);
    shownBoardIndex = 0;
    ProgramTest::Start();
  }

  static HallOfFameEntry Entry(const char* name, std::int16_t lapses, std::int16_t seconds) {
    HallOfFameEntry entry{};
    std::strncpy(entry.name, name, sizeof entry.name);
    entry.lapses = lapses;
    entry.seconds = seconds;
    return entry;
  }
  // A result entering the table as the end of a game makes it enter (the name is the one
  // typed): it counts as added in this run, for the save to merge into the file.
  static void AddResult(HallOfFameTable& table, const HallOfFameEntry& entry) {
    const int place = PlaceHallOfFameResult(table, entry.lapses, entry.seconds);
    ASSERT_GE(place, 0) << entry.name << " does not rank";
    table.entries[place] = entry;
  }
  static std::string EntryBytes(const HallOfFameEntry& entry) {
    return std::string(reinterpret_cast<const char*>(&entry), sizeof entry);
  }

  static std::string ItemText(win::HWND dialog, int id) {
    char text[256] = "";
    win::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  // The text of the message box that is up (its only text item).
  std::string MessageText() const {
    for (const std::string& text : ItemTexts(ActiveWindow()))
      if (text != "OK") return text;
    return "";
  }
};

}  // namespace endingstest
