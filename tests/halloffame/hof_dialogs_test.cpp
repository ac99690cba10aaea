// NEW_NAME and HOF: what they show, and that only OK closes them.
#include "halloffame/endings_fixture.h"
#include "resources/resource_ids.h"
#include "support/pixel_expect.h"
#include "win/gdi.h"
#include "win/kernel.h"

namespace endingstest {
namespace {

using namespace win;

// These tests drive real dialogs from inside a blocking call. WhileModal is given a list of steps
// before the call that opens a dialog, and the steps run in order while the dialogs wait, each one
// pressing a key that moves things on. Once the call returns, the tests check that no step is left
// and compare the texts collected with the table or the file. RecordHallOfFameResult leads through
// NEW_NAME to HOF, while a menu command opens HOF alone, so the two paths need different numbers
// of steps.
class HallOfFameDialogTest : public EndingsTest {};

TEST_F(HallOfFameDialogTest, NewNameOffersThePlayersNameSelectedAndClosesOnlyThroughOk) {
  Start();
  // Both handles live outside the steps because a later step compares its active window with one
  // an earlier step saw, and the end of the test checks that both windows are gone.
  HWND newName{};
  HWND hof{};
  WhileModal({[&, this] {
                newName = ActiveWindow();
                EXPECT_EQ(ItemText(newName, NewNameBoardSizeText), "Board size 6x6");
                EXPECT_EQ(ItemText(newName, NewNameField), "Player 1");
                EXPECT_EQ(GetFocus(), GetDlgItem(newName, NewNameField));
                // EM_GETSEL packs the start of the selection in the low word and its end in the
                // high word, so 0 and 8 mean that all eight characters of "Player 1" are selected.
                EXPECT_EQ(SendDlgItemMessage(newName, NewNameField, EM_GETSEL, 0, 0),
                          MAKELONG(0, 8));
                // Esc is the last act of this step, so its effect can only be seen in the next
                // one, which expects the same window to be active still.
                PressKey(VK_ESCAPE);
              },
              [&, this] {
                EXPECT_EQ(ActiveWindow(), newName) << "Esc closed NEW_NAME";
                // The whole name is selected, so typing replaces it; had the selection been lost,
                // the old name would remain around the new letters.
                Type("Zoe");
                PressKey(VK_RETURN);
              },
              [&, this] {
                hof = ActiveWindow();
                EXPECT_NE(hof, newName);
                EXPECT_EQ(ItemText(hof, HofTitleText), "6x6 Board");
                EXPECT_EQ(ItemText(hof, HofFirstName), "Zoe");
                EXPECT_EQ(ItemText(hof, HofFirstLapses), "3");
                EXPECT_EQ(ItemText(hof, HofFirstSeconds), "42");
                PressKey(VK_ESCAPE);
              },
              [&, this] {
                EXPECT_EQ(ActiveWindow(), hof) << "Esc closed HOF";
                PressKey(VK_RETURN);
              }});

  // Board index 1 is the 6x6 board, with 3 lapses and 42 seconds. The call returns only after both
  // dialogs have closed, so the steps have to be queued before it.
  RecordHallOfFameResult("Player 1", 1, 3, 42);

  // The expectations inside a step count only if the step ran; a count of 0 shows that none was
  // skipped.
  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_FALSE(IsWindow(newName));
  EXPECT_FALSE(IsWindow(hof));
  EXPECT_STREQ(hallOfFame[1].entries[0].name, "Zoe");
}

// The name field is narrower than 14 characters: it scrolls, so a name of 14 wide letters is
// taken whole (the 15th and later are refused) and saved whole.
TEST_F(HallOfFameDialogTest, NewNameTakesFourteenWideLettersWhole) {
  Start();
  WhileModal({[this] {
                // The 17 letters replace the selected "Player1"; the first 14 stay and three are
                // refused.
                Type("WMWMWMWMWMWMWMWMW");  // 17
                PressKey(VK_RETURN);
              },
              [this] { PressKey(VK_RETURN); }});
  RecordHallOfFameResult("Player1", 0, 0, 30);
  EXPECT_EQ(ModalStepsLeft(), 0u);
  EXPECT_STREQ(hallOfFame[0].entries[0].name, "WMWMWMWMWMWMWM");
  EXPECT_TRUE(SaveHallOfFame());
  EXPECT_EQ(ReadConfigFile("BOARD4.HOF"), HofFileBytes(1, {{"WMWMWMWMWMWMWM", 0, 30}}));
}

// Names end at their NUL or after 15 bytes, whichever comes first; leftovers never show.
TEST_F(HallOfFameDialogTest, HofListsNumberedPlacesWithTheFilledEntries) {
  // The explicit length 12 counts "Ann", its NUL and the 8 letters of "leftover"; without it the
  // string would end at the NUL and there would be no leftovers to hide. The second name fills all
  // 15 bytes and has no NUL, so reading on past the field would run into the lapses.
  WriteConfigFile("BOARD6.HOF",
                  HofFileBytes(2, {{std::string("Ann\0leftover", 12), 2, 90},
                                   {"ABCDEFGHIJKLMNO", 4, 5}}));
  Start();
  std::vector<std::string> rows;
  WhileModal({[&, this] {
    const HWND hof = ActiveWindow();
    EXPECT_EQ(ItemText(hof, HofTitleText), "6x6 Board");
    for (int k = 0; k < 5; ++k) {
      // The controls of a column have consecutive ids, so the first id plus k addresses row k in
      // each of the four columns.
      rows.push_back(ItemText(hof, HofFirstPlaceNumber + k) + "|" + ItemText(hof, HofFirstName + k) +
                     "|" + ItemText(hof, HofFirstLapses + k) + "|" +
                     ItemText(hof, HofFirstSeconds + k));
    }
    PressKey(VK_RETURN);
  }});

  Command(FirstHallOfFameCommand + 1);

  // A place without an entry keeps its number but leaves the other three cells blank, not zero.
  EXPECT_EQ(rows, (std::vector<std::string>{"1|Ann|2|90", "2|ABCDEFGHIJKLMNO|4|5", "3|||",
                                            "4|||", "5|||"}));
}

// A name cell shows a name that fits centred, as ever, and one too wide for it on its own row
// from the column's left, cut at the right edge: no second line toward the next row.
TEST_F(HallOfFameDialogTest, HofNamesStayOnTheirRowsCutAtTheColumnsEdge) {
  // The first name fits. The second is one long word that is too wide, and the third is too wide
  // but has a space, where word breaking could start a second line.
  const char* names[] = {"Ann", "WWWWWWWWWWWWWW", "Keyboard Kate!"};
  WriteConfigFile("BOARD4.HOF", HofFileBytes(3, {{names[0], 0, 10}, {names[1], 1, 20},
                                                 {names[2], 2, 30}}));
  Start();
  WhileModal({[&, this] {
    const HWND hof = ActiveWindow();
    // Only three records exist, so the fifth name cell holds no text and its corner pixel gives
    // the plain background.
    const std::uint32_t background = Pixel(GetDlgItem(hof, HofFirstName + 4), 0, 0);  // an empty place
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(names[k]);
      const HWND cell = GetDlgItem(hof, HofFirstName + k);
      RECT client{};
      GetClientRect(cell, &client);
      HDC screen = GetDC(HWND());
      // The expected picture is drawn off screen at the cell's own size, with the same text calls,
      // and then compared with the cell pixel by pixel.
      HDC memory = CreateCompatibleDC(screen);
      HBITMAP picture = CreateCompatibleBitmap(screen, client.right, client.bottom);
      HGDIOBJ old = SelectObject(memory, picture);
      HBRUSH fill = CreateSolidBrush(background & 0xFFFFFF);
      FillRect(memory, &client, fill);
      SetBkMode(memory, TRANSPARENT);
      const int length = lstrlen(names[k]);
      const bool fits = LOWORD(GetTextExtent(memory, names[k], length)) <= client.right;
      // Guards the test data: if a font made all three names fit, or none, one of the two ways of
      // drawing would go untested.
      EXPECT_EQ(fits, k == 0);
      if (fits)
        DrawText(memory, names[k], length, &client, DT_CENTER | DT_WORDBREAK);
      else
        TextOut(memory, 0, 0, names[k], length);
      EXPECT_TRUE(testsupport::ImagesMatch(
          [&](int x, int y) { return Pixel(cell, x, y); },
          [memory](int x, int y) { return GetPixel(memory, x, y) & 0xFFFFFF; }, 0, 0,
          client.right, client.bottom));
      // GDI does not allow a bitmap to be deleted while it is selected into a device context, so
      // the old one goes back in first.
      SelectObject(memory, old);
      DeleteObject(picture);
      DeleteObject(fill);
      DeleteDC(memory);
      ReleaseDC(HWND(), screen);
    }
    PressKey(VK_RETURN);
  }});
  Command(FirstHallOfFameCommand);
  EXPECT_EQ(ModalStepsLeft(), 0u);
}

TEST_F(HallOfFameDialogTest, EachBoardsCommandShowsItsTitleWithEmptyPlacesWhenNoFileExists) {
  Start();
  const std::pair<int, const char*> commands[] = {
      {FirstHallOfFameCommand, "4x4 Board"},
      {FirstHallOfFameCommand + 1, "6x6 Board"},
      {FirstHallOfFameCommand + 2, "8x8 Board"}};
  for (const auto& [command, title] : commands) {
    SCOPED_TRACE(title);
    std::vector<std::string> shown;
    WhileModal({[&, this] {
      const HWND hof = ActiveWindow();
      shown.push_back(ItemText(hof, HofTitleText));
      // The number and name are joined, so a bare "1" also shows that the name cell is empty.
      for (int k = 0; k < 5; ++k) shown.push_back(ItemText(hof, HofFirstPlaceNumber + k) +
                                   ItemText(hof, HofFirstName + k));
      PressKey(VK_RETURN);
    }});
    Command(command);
    EXPECT_EQ(shown, (std::vector<std::string>{title, "1", "2", "3", "4", "5"}));
  }
  // Opening the three tables just to look at them must not mark one as changed, or closing the
  // program would ask about saving.
  EXPECT_EQ(AnyHallOfFameChanged(), 0);
}

}  // namespace
}  // namespace endingstest
