// Game > Pictures... with folders of pictures the test makes: what the dialog counts, what a
// deal shows, pairs of two pictures, the files left out, and the keys of "Bemaze.ini".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/folder_list.h"
#include "base/own_pictures.h"
#include "board/pick_sequence.h"
#include "shell_test.h"
#include "support/picture_files.h"
#include "win/dialog.h"
#include "win/gdi.h"

namespace {

using namespace win;
using shelltest::ShellTest;
namespace make = test_pictures;

const auto Plain = [](std::uint32_t colour) { return [colour](int, int) { return colour; }; };

class PicturesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    folder_ = ConfigPath("") + "../lesson";
    std::filesystem::create_directories(folder_);
  }
  void Put(const std::string& name, const std::string& bytes) { make::WriteFile(folder_ + "/" + name, bytes); }

  // Opens the dialog and runs the actions on it (and on the boxes it opens); the last closes it.
  void InPictures(std::vector<std::function<void(HWND dialog)>> actions) {
    std::vector<std::function<void()>> steps;
    for (auto& action : actions) steps.push_back([this, action] { action(ActiveWindow()); });
    WhileModal(std::move(steps));
    Command(PicturesCommand);
    EXPECT_EQ(ModalStepsLeft(), 0u) << "the dialog closed before every step ran";
  }
  std::function<void(HWND)> TypeFolder(const std::string& folder) {
    return [this, folder](HWND dialog) {
      SetFocus(GetDlgItem(dialog, PictureFolderField));
      SendDlgItemMessage(dialog, PictureFolderField, EM_SETSEL, 0, MAKELPARAM(0, 32767));
      Type(folder);
    };
  }
  std::function<void(HWND)> ExpectCount(const std::string& text) {
    return [text](HWND dialog) {
      char shown[256] = "";
      GetDlgItemText(dialog, PictureCountText, shown, sizeof shown);
      EXPECT_EQ(std::string(shown), text);
    };
  }
  void ChooseFolder() {
    InPictures({ClickOn(OwnPicturesButton), TypeFolder(folder_), ClickOn(IDOK)});
  }

  // The colour in the middle of what each cell shows face up, cell by cell down the columns.
  std::vector<COLORREF> FaceColours() const {
    std::vector<COLORREF> colours;
    HDC dc = CreateCompatibleDC(HDC{});
    for (int c = 0; c < CellsPerSide(); ++c)
      for (int r = 0; r < CellsPerSide(); ++r) {
        HGDIOBJ before = SelectObject(dc, CellFaceBitmap(c, r));
        colours.push_back(GetPixel(dc, 21, 21));
        SelectObject(dc, before);
      }
    DeleteDC(dc);
    return colours;
  }
  static int CountOf(const std::vector<COLORREF>& colours, COLORREF c) {
    return static_cast<int>(std::count(colours.begin(), colours.end(), c));
  }

  std::string folder_;
};

// Colours none of the game's faces has (they keep to the 16 VGA colours).
constexpr COLORREF Red = RGB(0xD0, 0x20, 0x70), Green = RGB(0x30, 0xB0, 0x40), Blue = RGB(0x50, 0x50, 0xE0);
bool NearBlue(COLORREF c) {
  return std::abs(GetRValue(c) - 0x50) < 8 && std::abs(GetGValue(c) - 0x50) < 8 &&
         std::abs(GetBValue(c) - 0xE0) < 8;
}

TEST(PicturePairs, PairNameOneWithNameTwoAndEveryOtherPictureWithItself) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::pair<int, int>> pairs;
  } cases[] = {
      {{"baby.1", "baby.2", "cat"}, {{0, 1}, {2, 2}}},
      {{"word.2", "word.1"}, {{1, 0}}},                         // .1 first whatever the order
      {{"alone.1", "other.2"}, {{0, 0}, {1, 1}}},               // no partner: each itself
      {{"a.1", "a.3", "a.12"}, {{0, 0}, {1, 1}, {2, 2}}},       // only .1 and .2 pair
      {{"x.1", "x.2", "x.2"}, {{0, 1}, {2, 2}}},                // x.2.png and x.2.jpg: one pairs
      {{}, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> pairs;
    for (const PicturePair& p : PairPictures(c.names)) pairs.emplace_back(p.first, p.second);
    EXPECT_EQ(pairs, c.pairs) << ::testing::PrintToString(c.names);
  }
}

TEST(FolderSteps, GoIntoAFolderAndUpToItsParent) {
  EXPECT_EQ(FolderStep("/home/teacher", "lesson"), "/home/teacher/lesson");
  EXPECT_EQ(FolderStep("/home/teacher/", ".."), "/home");
  EXPECT_EQ(FolderStep("/home", ".."), "/");
  EXPECT_EQ(FolderStep("/", "home"), "/home");
  EXPECT_EQ(FolderStep("/", ".."), "/");
}

// Three pictures, one of them a pair of two: two faces of the eight a 4x4 board needs; the
// game's own faces fill the rest, and the pair shows its two pictures on its two cells.
TEST_F(PicturesTest, AFolderWithTooFewPicturesIsDealtWithTheGamesOwnFillingTheRest) {
  Put("apple.png", make::Png(30, 20, Plain(0xD02070)));
  Put("word.1.png", make::Png(8, 8, Plain(0x30B040)));
  Put("word.2.jpg", make::Jpeg(16, 16, Plain(0x5050E0), 0, 100));
  StartWith(4, 1);
  InPictures({ExpectCount("A 4x4 board needs 8 pictures."), ClickOn(OwnPicturesButton),
              TypeFolder(folder_),
              ExpectCount("2 pictures found. A 4x4 board needs 8 pictures. The game's own "
                          "pictures fill the rest."),
              ClickOn(IDOK)});
  EXPECT_EQ(OwnFaceCount(), 2);
  const std::vector<COLORREF> colours = FaceColours();
  EXPECT_EQ(CountOf(colours, Red), 2);
  // JPEG's loss: the blue one near blue.
  const int blue = static_cast<int>(std::count_if(colours.begin(), colours.end(), NearBlue));
  EXPECT_EQ(CountOf(colours, Green), 1);
  EXPECT_EQ(blue, 1);
  // The green one comes first down the columns: NAME.1 on the first cell of the pair.
  const auto first = std::find_if(colours.begin(), colours.end(),
                                  [](COLORREF c) { return c == Green || NearBlue(c); });
  EXPECT_EQ(*first, Green);
  // Each cell is named by its picture's file, the game's own faces by theirs.
  std::multiset<std::string> names;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) names.insert(CellFaceName(c, r));
  EXPECT_EQ(names.count("apple"), 2u);
  EXPECT_EQ(names.count("word.1"), 1u);
  EXPECT_EQ(names.count("word.2"), 1u);
  EXPECT_EQ(names.count(FaceNameTable[gameState.facePool[7]]), 2u) << "the last face dealt is the game's";
  // The tile's frame stays the game's: the picture lies in the part that turns.
  HDC dc = CreateCompatibleDC(HDC{});
  HGDIOBJ before = SelectObject(dc, CellFaceBitmap(0, 0));
  const COLORREF frame = GetPixel(dc, 1, 1), inner = GetPixel(dc, 3, 20);
  SelectObject(dc, drawingSet.faceBitmaps[5]);
  EXPECT_EQ(frame, GetPixel(dc, 1, 1));
  EXPECT_EQ(inner, GetPixel(dc, 3, 20));
  SelectObject(dc, before);
  DeleteDC(dc);
  EXPECT_EQ(Close(), 0);
}

TEST_F(PicturesTest, TheFolderIsKeptOnceChosenAndTheGamesOwnGoBack) {
  for (int i = 0; i < 3; ++i) Put("p" + std::to_string(i) + ".png", make::Png(4, 4, Plain(0xD02070)));
  StartWith(4, 1);
  ChooseFolder();
  EXPECT_EQ(Close(), 0);
  const std::string start = "[Bemazement]\r\nBoardSize=4\r\nNumPlayer=1\r\n";
  const std::string nine =
      "Sound=150\r\nPlayer1=Player1\r\nPlayer2=Player2\r\nPlayer3=Player3\r\nPlayer4=Player4\r\n"
      "Player5=Player5\r\nPlayer6=Player6\r\n";
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), start + nine + "Pictures=1\r\nPictureFolder=" + folder_ + "\r\n");
  Start();  // the next run deals them from the start
  EXPECT_EQ(OwnFaceCount(), 3);
  EXPECT_EQ(CountOf(FaceColours(), Red), 6);
  InPictures({ClickOn(GamePicturesButton), ClickOn(IDOK)});
  EXPECT_EQ(CountOf(FaceColours(), Red), 0);
  EXPECT_EQ(Close(), 0);
  EXPECT_EQ(ReadConfigFile("Bemaze.ini"), start + nine + "Pictures=0\r\nPictureFolder=" + folder_ + "\r\n");
}

TEST_F(PicturesTest, MorePicturesThanPairsAreDrawnFromAcrossDeals) {
  const std::uint32_t colours[10] = {0xD02070, 0x30B040, 0x5050E0, 0xE0D030, 0x9040C0,
                                     0x40C0C0, 0x702010, 0x106030, 0x201070, 0x707020};
  for (int i = 0; i < 10; ++i) Put("c" + std::to_string(i) + ".png", make::Png(4, 4, Plain(colours[i])));
  StartWith(4, 1);
  InPictures({ClickOn(OwnPicturesButton), TypeFolder(folder_),
              ExpectCount("10 pictures found. A 4x4 board needs 8 pictures. Each deal draws from "
                          "all of them."),
              ClickOn(IDOK)});
  std::set<COLORREF> seen;
  for (int deal = 0; deal < 12; ++deal) {
    const std::vector<COLORREF> shown = FaceColours();
    const std::set<COLORREF> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), 8u) << "eight pictures, each on two cells";
    seen.insert(distinct.begin(), distinct.end());
    Command(NewGameCommand);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(Close(), 0);
}

// Each file left out is named in one message; a folder that cannot be read keeps the dialog up.
TEST_F(PicturesTest, FilesLeftOutAreNamedOnceAndAnUnreadableFolderIsSaid) {
  Put("good.png", make::Png(4, 4, Plain(0xFF0000)));
  Put("cut.jpg", make::Jpeg(32, 32, Plain(0)).substr(0, 120));
  Put("fake.webp", "no picture");
  StartWith(4, 1);
  std::vector<std::string> boxes;
  const auto noteBox = [&](HWND box) {
    for (const std::string& t : ItemTexts(box)) boxes.push_back(t);
    PressKey(VK_RETURN);
  };
  InPictures({ClickOn(OwnPicturesButton), TypeFolder(folder_ + "/missing"),
              ExpectCount("This folder cannot be read. A 4x4 board needs 8 pictures."),
              ClickOn(IDOK), noteBox, TypeFolder(folder_), ClickOn(IDOK), noteBox});
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "This folder cannot be read."), boxes.end());
  EXPECT_NE(std::find(boxes.begin(), boxes.end(),
                      "These files were left out:\ncut.jpg (damaged)\nfake.webp (not a picture)"),
            boxes.end());
  EXPECT_EQ(OwnFaceCount(), 1);
  EXPECT_EQ(Close(), 0);
}

// Browse lists the folders inside the one in the field: Enter goes into the one selected, OK
// takes the folder shown into the field, whose count follows.
TEST_F(PicturesTest, BrowseGoesIntoAFolderAndOKTakesIt) {
  std::filesystem::create_directories(folder_ + "/animals");
  std::filesystem::create_directories(folder_ + "/.hidden");
  make::WriteFile(folder_ + "/animals/cat.png", make::Png(4, 4, Plain(0xD02070)));
  make::WriteFile(folder_ + "/animals/dog.png", make::Png(4, 4, Plain(0x30B040)));
  StartWith(6, 1);
  const auto rows = [](HWND list) {
    std::vector<std::string> texts;
    for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[256] = "";
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    return texts;
  };
  const auto text = [](HWND dialog, int id) {
    char shown[512] = "";
    GetDlgItemText(dialog, id, shown, sizeof shown);
    return std::string(shown);
  };
  InPictures({ClickOn(OwnPicturesButton), TypeFolder(folder_), ClickOn(BrowseFoldersButton),
              [&](HWND folders) {
                EXPECT_EQ(text(folders, FolderPathText), folder_);
                EXPECT_EQ(rows(GetDlgItem(folders, FolderListBox)),
                          (std::vector<std::string>{"[..]", "[animals]"}));
                PressKey(VK_DOWN);
                PressKey(VK_RETURN);
              },
              [&](HWND folders) {
                EXPECT_EQ(text(folders, FolderPathText), folder_ + "/animals");
                EXPECT_EQ(text(folders, FolderPictureCount), "2 pictures here");
                ClickItem(folders, IDOK);
              },
              [&](HWND dialog) {
                EXPECT_EQ(text(dialog, PictureFolderField), folder_ + "/animals");
                EXPECT_EQ(text(dialog, PictureCountText),
                          "2 pictures found. A 6x6 board needs 18 pictures. The game's own pictures "
                          "fill the rest.");
                ClickItem(dialog, IDCANCEL);
              }});
  EXPECT_FALSE(pictureSettings.ownPictures) << "Cancel keeps the game's own";
  EXPECT_EQ(Close(), 0);
}

}  // namespace
