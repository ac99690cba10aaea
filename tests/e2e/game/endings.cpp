/*
 * Checks the dialogs at the end of a game on the screen itself, then closes them with the
 * keyboard. Each dialog check goes the same way: wait for the window, take a settled shot, compare
 * pictures or text within it, send a key and wait until the window is gone. What the later steps
 * need is an ASSERT, which returns from that function only; a wrong text or picture is an EXPECT,
 * so the dialog is still closed for the next step. The shadow checks share FindBands, which tells
 * the two bands from the program's other windows by their shape.
 */
#include "e2e/game/endings.h"

#include <gtest/gtest.h>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/screen_expectations.h"
#include "e2e/driver/x_desktop.h"
#include "e2e/game/game_test.h"
#include "e2e/game/main_window_picture.h"

namespace e2e::game {
namespace {

constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Highlight = 0x000080;
// Serves twice: FindBands recognises a band by this thickness, and the expected band positions are
// offset by it.
constexpr int ShadowThickness = 7;
// Long enough for a key the dialog took to have closed it.
constexpr Milliseconds KeyTaken{300};

Rect Whole(const Image& image) { return {0, 0, image.width, image.height}; }

// Sizes 4 and 6 have their own names; every other size, 8 included, gets PATTERN3.
std::string PatternFile(int boardSize) {
  return boardSize == 4 ? "PATTERN1" : boardSize == 6 ? "PATTERN2" : "PATTERN3";
}

}  // namespace

namespace {

// The bands have no title, so an untitled window with one side of exactly 7 pixels is taken for
// one: 302x7 is the bottom band, 7x216 the right one, and 7x7 is neither. If several windows fit,
// the last one listed wins. A single band found is still stored in its argument although the
// result is false.
bool FindBands(const GameSession& game, std::optional<ProgramWindow>& bottom, std::optional<ProgramWindow>& right) {
  for (const ProgramWindow& w : game.Windows()) {
    if (!w.title.empty()) continue;
    if (w.geometry.height == ShadowThickness && w.geometry.width > ShadowThickness) bottom = w;
    if (w.geometry.width == ShadowThickness && w.geometry.height > ShadowThickness) right = w;
  }
  return bottom && right;
}

}  // namespace

bool AShadowBandShows(const GameSession& game) {
  std::optional<ProgramWindow> bottom, right;
  // The result is ignored because false also covers the case of one band found, which counts here.
  FindBands(game, bottom, right);
  return bottom || right;
}

// Looks once, without waiting, so the answer holds only for this moment. `why` may be null;
// otherwise it is filled with the measured and wanted rectangles on success too.
bool ShadowsHugTheFrame(const GameSession& game, const ProgramWindow& box, std::string* why) {
  std::optional<ProgramWindow> bottom, right;
  const std::vector<long> extents = Longs(game.X(), box.window, "_NET_FRAME_EXTENTS", "CARDINAL");
  if (!FindBands(game, bottom, right) || extents.size() != 4) {
    if (why) *why = "no two bands, or no frame extents";
    return false;
  }
  const WindowGeometry& client = box.geometry;
  // The property lists the frame's widths in the order left, right, top, bottom. A 300x200 client
  // at 100,100 with extents 1, 1, 20, 1 gives l = 99, r = 401, t = 80 and b = 301.
  const int l = client.rootX - static_cast<int>(extents[0]);
  const int r = client.rootX + client.width + static_cast<int>(extents[1]);
  const int t = client.rootY - static_cast<int>(extents[2]);
  const int b = client.rootY + client.height + static_cast<int>(extents[3]);
  // With those numbers the bottom band is 302x7 at 106,301 and the right band 7x216 at 401,85. The
  // bottom band reaches 7 pixels past r and so fills the corner, while the right band stops at b,
  // so the two never overlap.
  const std::vector<int> wantBottom{l + ShadowThickness, b, r - l, ShadowThickness};
  const std::vector<int> wantRight{r, t + 5, ShadowThickness, b - t - 5};
  const WindowGeometry& gb = bottom->geometry;
  const WindowGeometry& gr = right->geometry;
  const std::vector<int> hasBottom{gb.rootX, gb.rootY, gb.width, gb.height};
  const std::vector<int> hasRight{gr.rootX, gr.rootY, gr.width, gr.height};
  auto text = [](const std::vector<int>& v) {
    return std::to_string(v[0]) + "," + std::to_string(v[1]) + " " + std::to_string(v[2]) + "x" + std::to_string(v[3]);
  };
  if (why)
    *why = "frame " + std::to_string(l) + "," + std::to_string(t) + "-" + std::to_string(r) + "," +
           std::to_string(b) + ": bottom band " + text(hasBottom) + " (want " + text(wantBottom) +
           "), right band " + text(hasRight) + " (want " + text(wantRight) + ")";
  return hasBottom == wantBottom && hasRight == wantRight;
}

void CheckShadows(const GameSession& game, const ProgramWindow& box) {
  std::optional<ProgramWindow> bottom, right;
  ASSERT_TRUE(FindBands(game, bottom, right)) << "the report box casts no two shadow bands: " << game.Describe();
  const WindowGeometry& b = bottom->geometry;
  const WindowGeometry& r = right->geometry;
  const WindowGeometry& client = box.geometry;
  // Four extents mean that a window manager has framed the box. Without them the outer rectangle
  // is not known directly, so the other branch works it out from the bands and the client area.
  if (Longs(game.X(), box.window, "_NET_FRAME_EXTENTS", "CARDINAL").size() == 4) {
    // Under a window manager: just outside the frame it draws, L, T, R, B: the bottom band
    // from (L + 7, B), R - L wide; the right band from (R, T + 5) down to B.
    std::string why;
    EXPECT_TRUE(ShadowsHugTheFrame(game, box, &why)) << why;
  } else {
    // Both come from the box's outer rectangle L, T, R, B: the bottom band from (L + 7, B),
    // R - L wide; the right band from (R, T + 5) down to B.
    EXPECT_EQ(r.rootY + r.height, b.rootY) << "the right band ends where the bottom band begins";
    // The band starts at L + 7 and is R - L wide, so taking 7 from its right end gives R, where
    // the right band must start.
    EXPECT_EQ(b.rootX - ShadowThickness + b.width, r.rootX) << "both bands meet at the box's right edge";
    EXPECT_GE(b.rootY, client.rootY + client.height) << "the bottom band lies below the box";
    // One pixel of slack leaves room for a thin border between the client area and the band.
    EXPECT_LE(b.rootY, client.rootY + client.height + 1);
    EXPECT_GE(r.rootX, client.rootX + client.width) << "the right band lies right of the box";
    EXPECT_LE(r.rootX, client.rootX + client.width + 1);
    // The band is as wide as the box with its borders, so half of the extra width is one border.
    // With a client 300 wide and a band 302 wide, the border is 1 and the band starts 6 pixels
    // right of the client's left edge.
    EXPECT_EQ(b.rootX, client.rootX + ShadowThickness - (b.width - client.width) / 2)
        << "the bottom band starts 7 pixels in from the box's left edge";
  }
  // The pixels are taken from the screen at each band's place, so a band that is listed but
  // covered by something else fails here.
  for (const ProgramWindow* band : {&*bottom, &*right}) {
    const std::optional<Image> shown =
        CaptureScreen(game.X(), Rect{band->geometry.rootX, band->geometry.rootY, band->geometry.width,
                                     band->geometry.height});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ImagesMatch(*shown, Image::Filled(shown->width, shown->height, Black), "shadow-band"));
  }
}

std::string FourByFourRemark(int lapses) {
  static const char* const remarks[] = {
      "You have an excellent memory,\nbut just wait till you play \nmy next level. You won't \nstand a chance!",
      "Excellent memory you've got there. \nBut you can still do a little better.",
      "Not bad. Not bad at all. \nBut I've seen much better!",
      "HA! Bemazed you, didn't I ?",
      "You'd better turn off the TV \nand pay attention!",
      "What ? Are you asleep? \n    WAKE UP!",
      "Somebody call a doctor! \nThis player's in a coma.",
      "Oh, if I only had a 2x2 board \n  for you to play!",
      "A bit of advice: \n    Don't Play For Money!",
      "I'd suggest you play a \nsmaller board, but...",
  };
  // Lapses 0 to 8 pick their own remark and 9 or more the last one. A negative count would index
  // before the array, so callers must pass 0 or more.
  return remarks[lapses < 9 ? lapses : 9];
}

void CheckAndCloseReportBox(const GameSession& game, const std::string& remark) {
  const std::optional<ProgramWindow> box = game.WaitForWindow("Bemazement Report");
  ASSERT_TRUE(box) << "no report box: " << game.Describe();
  const std::optional<Image> shot = SettledShot(game.X(), box->window);
  ASSERT_TRUE(shot);
  // The pattern follows the session's geometry, which must therefore match the board that was just
  // played.
  const std::optional<Image> pattern =
      LoadBmp(SourceBitmapDir() / (PatternFile(game.Geometry().boardSize) + ".bmp"));
  ASSERT_TRUE(pattern);
  EXPECT_TRUE(ImagesMatch(Crop(*shot, {15, 30, pattern->width, pattern->height}), *pattern, "report-picture"));
  // The text begins 15 pixels right of the picture, level with its top.
  const Rect textArea{15 + pattern->width + 15, 30, shot->width - pattern->width - 30, shot->height - 30};
  // For a picture 100 wide in a shot 500 wide, the search area starts at x = 130 and is 370 wide,
  // so it ends at the shot's right edge.
  EXPECT_TRUE(ShowsText(*shot, remark, RenderWrapped(remark, 400), {Black, Yellow}, textArea, "report-text"));
  // Where it stands now that it has settled (a window manager may have framed it since).
  ProgramWindow settled = *box;
  // If the geometry cannot be read again, the one from when the box was found is kept.
  if (const std::optional<WindowGeometry> g = GetWindowGeometry(game.X(), box->window)) settled.geometry = *g;
  ASSERT_NO_FATAL_FAILURE(CheckShadows(game, settled));
  ASSERT_TRUE(game.Keys(box->window, "Escape"));
  // This passes only after the whole KeyTaken wait, as the wait ends early only when the window
  // disappears.
  EXPECT_FALSE(game.WaitUntilGone(box->window, KeyTaken)) << "Escape closed the report box";
  ASSERT_TRUE(game.Keys(box->window, "Return"));
  ASSERT_TRUE(game.WaitUntilGone(box->window)) << "Enter did not close the report box";
}

void EnterHallOfFameName(const GameSession& game, const std::string& proposed, const std::string& typed) {
  // The dialog has no title, so it is found by its size: 201 by 92 dialog units are at least
  // 351x184 pixels.
  const std::optional<ProgramWindow> dialog = game.WaitForUntitled(DialogX(201), DialogY(92));
  ASSERT_TRUE(dialog) << "no NEW_NAME dialog: " << game.Describe();
  const std::optional<Image> shot = SettledShot(game.X(), dialog->window);
  ASSERT_TRUE(shot);
  const int side = game.Geometry().boardSize;
  const std::string board = "Board size " + std::to_string(side) + "x" + std::to_string(side);
  // Around turns these dialog units into pixels with a margin of 3 on each side: x = 129 - 3 =
  // 126, y = 76 - 3 = 73, 97 wide and 32 high.
  EXPECT_TRUE(ShowsText(*shot, board, RenderLine(board), {}, Around(74, 38, 52, 13), "new-name-board"));
  EXPECT_TRUE(ShowsText(*shot, "Congratulations!", RenderLine("Congratulations!"), {}, Whole(*shot),
                        "new-name-greeting"));
  // Selected: white on the highlight, so that typing replaces it.
  EXPECT_TRUE(ShowsText(*shot, proposed, RenderLine(proposed), {White, Highlight, 0}, Around(97, 66, 36, 12),
                        "new-name-proposed"));
  ASSERT_TRUE(game.Keys(dialog->window, "Escape"));
  EXPECT_FALSE(game.WaitUntilGone(dialog->window, KeyTaken)) << "Escape closed NEW_NAME, which has no Cancel";
  // Nothing clears the field first: the typed name replaces the old one only because that is still
  // selected.
  ASSERT_TRUE(game.Type(dialog->window, typed));
  ASSERT_TRUE(game.Keys(dialog->window, "Return"));
  ASSERT_TRUE(game.WaitUntilGone(dialog->window)) << "Enter did not close NEW_NAME";
}

void CheckAndCloseHallOfFame(const GameSession& game, int boardSide, const std::vector<HofRow>& rows,
                             bool escapeFirst) {
  const std::optional<ProgramWindow> dialog = game.WaitForWindow("Hall of Fame");
  ASSERT_TRUE(dialog) << "no Hall of Fame dialog: " << game.Describe();
  const std::optional<Image> shot = SettledShot(game.X(), dialog->window);
  ASSERT_TRUE(shot);
  const std::string title = std::to_string(boardSide) + "x" + std::to_string(boardSide) + " Board";
  EXPECT_TRUE(ShowsText(*shot, title, RenderLine(title), {}, Around(75, 2, 62, 15), "hof-title"));
  // The table has five places, so any rows after the fifth are not looked at.
  for (int k = 0; k < 5; ++k) {
    // Rows are 20 dialog units apart: their tops are 40, 60, 80, 100 and 120, or 80 to 240 pixels
    // in steps of 40.
    const int top = 40 + 20 * k;
    const std::string place = std::to_string(k + 1);
    EXPECT_TRUE(ShowsText(*shot, place, RenderLine(place), {}, Around(11, top, 27, 14), "hof-place"));
    if (k < static_cast<int>(rows.size())) {
      const HofRow& row = rows[k];
      if (!row.name.empty()) {
        EXPECT_TRUE(ShowsText(*shot, row.name, RenderLine(row.name), {}, Around(43, top, 33, 14), "hof-name"))
            << "place " << k + 1;
      }
      const std::string lapses = std::to_string(row.lapses), seconds = std::to_string(row.seconds);
      EXPECT_TRUE(ShowsText(*shot, lapses, RenderLine(lapses), {}, Around(81, top, 62, 14), "hof-lapses"))
          << "place " << k + 1;
      EXPECT_TRUE(ShowsText(*shot, seconds, RenderLine(seconds), {}, Around(149, top, 51, 14), "hof-seconds"))
          << "place " << k + 1;
    } else {
      // The area runs from pixel 75 to 350, leaving out the place number, which an empty place
      // shows too. Both edges are converted before subtracting, since DialogX rounds down: 350 -
      // 75 is 275, but DialogX(157) would be 274.
      const Rect rest{DialogX(43), DialogY(top), DialogX(200) - DialogX(43), DialogY(14)};
      EXPECT_TRUE(HasNoInk(*shot, Black, rest, "hof-empty-place")) << "place " << k + 1;
    }
  }
  if (escapeFirst) {
    ASSERT_TRUE(game.Keys(dialog->window, "Escape"));
    EXPECT_FALSE(game.WaitUntilGone(dialog->window, KeyTaken)) << "Escape closed the Hall of Fame";
  }
  ASSERT_TRUE(game.Keys(dialog->window, "Return"));
  ASSERT_TRUE(game.WaitUntilGone(dialog->window)) << "Enter did not close the Hall of Fame";
}

void AnswerMessageBox(const GameSession& game, const std::string& text, const std::string& key) {
  const std::optional<ProgramWindow> box = game.WaitForWindow("Bemazement");
  ASSERT_TRUE(box) << "no message box: " << game.Describe();
  const std::optional<Image> shot = SettledShot(game.X(), box->window);
  ASSERT_TRUE(shot);
  // The text may be anywhere in the box, and a mismatch does not stop the key below from answering
  // it.
  EXPECT_TRUE(ShowsText(*shot, text, RenderLine(text), {}, Whole(*shot), "message-box"));
  ASSERT_TRUE(game.Keys(box->window, key));
  ASSERT_TRUE(game.WaitUntilGone(box->window)) << "\"" << key << "\" did not answer \"" << text << "\"";
}

void ExitSavingHallOfFame(const GameSession& game) {
  ASSERT_TRUE(game.Command(MenuCommand::Exit));
  // Without the wrapper, a failure inside the helper would end only the helper, and this function
  // would go on to wait for an exit.
  ASSERT_NO_FATAL_FAILURE(AnswerMessageBox(game, "Save Hall of Fame?", "y"));
  const std::optional<ExitStatus> status = game.Program().WaitForExit();
  ASSERT_TRUE(status) << game.Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
}

}  // namespace e2e::game
