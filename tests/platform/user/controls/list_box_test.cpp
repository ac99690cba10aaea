// The list box: its rows by message, the selection by keys, letters and the mouse (a drag past
// the edge scrolls), the notifications its parent hears, and what it shows.
#include "platform/user/dialogs/dialog_fixture.h"

namespace dialogtest {
namespace {

constexpr int kRowHeight = 16;
constexpr int kRowsShown = 5;
constexpr std::uint16_t kListId = 342;

class ListBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner_ = MakeOwner();
    list_ = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, 20, 20, 120,
                         kRowsShown * kRowHeight + 2, owner_, HMENU(kListId), kInstance, nullptr);
    ASSERT_TRUE(list_);
  }
  void Fill(const std::vector<std::string>& rows) {
    for (const std::string& row : rows) SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  int Selected() const { return SendMessage(list_, LB_GETCURSEL, 0, 0); }
  std::string RowText(int row) const {
    std::string text(static_cast<std::size_t>(SendMessage(list_, LB_GETTEXTLEN, row, 0)) + 1, '\0');
    SendMessage(list_, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.pop_back();
    return text;
  }
  // The notification codes the owner heard from the list, in order, since the last call.
  std::vector<int> Notifications() {
    std::vector<int> codes;
    for (const Logged& l : Commands(ownerLog))
      if (l.wParam == kListId) codes.push_back(HIWORD(l.lParam));
    ownerLog.clear();
    return codes;
  }
  POINT RowPoint(int shownRow) const {
    POINT p{30, shownRow * kRowHeight + kRowHeight / 2};
    ClientToScreen(list_, &p);
    return p;
  }
  void Key(UINT key) {
    Press(key);
    Pump();
  }
  HWND owner_, list_;
};

TEST_F(ListBoxTest, HoldsItsRowsAndRefusesWhatIsNotThere) {
  EXPECT_EQ(Selected(), LB_ERR);
  EXPECT_EQ(SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[..]")), 0);
  EXPECT_EQ(SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("[lesson one]")), 1);
  EXPECT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(RowText(1), "[lesson one]");
  EXPECT_EQ(SendMessage(list_, LB_GETTEXTLEN, 2, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list_, LB_SETCURSEL, 2, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list_, LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(Selected(), 1);
  EXPECT_TRUE(Notifications().empty()) << "only the player's changes are told";
  SendMessage(list_, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Selected(), LB_ERR);
}

TEST_F(ListBoxTest, KeysAndLettersMoveTheSelectionAndScrollToKeepItInSight) {
  std::vector<std::string> rows;
  for (int i = 0; i < 12; ++i) rows.push_back("[row " + std::to_string(i) + "]");
  rows.push_back("[apple]");
  rows.push_back("[banana]");
  rows.push_back("[berry]");
  Fill(rows);
  SetFocus(list_);
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(Selected(), 0);
  Key(VK_NEXT);
  EXPECT_EQ(Selected(), kRowsShown);
  Key(VK_END);
  EXPECT_EQ(Selected(), 14);
  Key(VK_DOWN);  // at the end: nothing changes, nothing is told
  EXPECT_EQ(Notifications(), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
  // The last row is shown highlighted at the bottom; the first shown is the fifth from the end.
  EXPECT_EQ(headless::ClientPixel(list_, 110, (kRowsShown - 1) * kRowHeight + 1),
            Pixel(RGB(0, 0, 128)));
  EXPECT_EQ(headless::ClientPixel(list_, 110, 1), Pixel(RGB(255, 255, 255)));
  Type("b");
  Pump();
  EXPECT_EQ(Selected(), 13) << "round to the first row starting with b after the selection";
  Type("B");
  Pump();
  EXPECT_EQ(Selected(), 14);
  Key(VK_HOME);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(headless::ClientPixel(list_, 110, 1), Pixel(RGB(0, 0, 128)));
}

TEST_F(ListBoxTest, TheMouseSelectsOpensByDoubleClickAndScrollsByDraggingPastTheEdge) {
  std::vector<std::string> rows;
  for (int i = 0; i < 9; ++i) rows.push_back("[folder " + std::to_string(i) + "]");
  Fill(rows);
  POINT p = RowPoint(2);
  ClickScreen(p.x, p.y);
  Pump();
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(GetFocus(), list_);
  ClickScreen(p.x, p.y);
  Pump();
  EXPECT_EQ(Notifications(), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
  // Held and dragged below the list: one row further at each move.
  const POINT below = RowPoint(kRowsShown + 1);
  headless::MouseAt(backend::EventType::MouseDown, p.x, p.y);
  Pump();
  for (int move = 0; move < 4; ++move) {
    headless::MouseAt(backend::EventType::MouseMove, below.x, below.y + move);
    Pump();
  }
  EXPECT_EQ(Selected(), 6);
  for (int move = 4; move < 8; ++move) {  // on past the last row: it stays the last
    headless::MouseAt(backend::EventType::MouseMove, below.x, below.y + move);
    Pump();
  }
  headless::MouseAt(backend::EventType::MouseUp, below.x, below.y);
  Pump();
  EXPECT_EQ(Selected(), 8);
  EXPECT_EQ(headless::ClientPixel(list_, 110, (kRowsShown - 1) * kRowHeight + 1), Pixel(RGB(0, 0, 128)));
  // A click below the last row selects nothing new.
  Notifications();
  SendMessage(list_, LB_RESETCONTENT, 0, 0);
  Fill({"[only]"});
  ClickScreen(RowPoint(3).x, RowPoint(3).y);
  Pump();
  EXPECT_EQ(Selected(), LB_ERR);
  EXPECT_TRUE(Notifications().empty());
}

}  // namespace
}  // namespace dialogtest
