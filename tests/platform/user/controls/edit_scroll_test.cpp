// Edit fields with ES_AUTOHSCROLL narrower than their text: the text scrolls so that the caret
// stays in sight, and editing, selecting and clicking work on the scrolled text. What a field
// shows is checked against a wide field holding the same text, shifted.
#include "platform/user/dialogs/dialog_fixture.h"

namespace dialogtest {
namespace {

constexpr int kMargin = 2;      // between the border and the text
constexpr int kFieldWidth = 66;  // a Preferences name field: 38 dialog units
constexpr int kFieldHeight = 24;
constexpr std::uint32_t kWhite = 0xFFFFFF;

int Width(const std::string& text) {
  HDC dc = GetDC(HWND());
  int width = LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
  ReleaseDC(HWND(), dc);
  return width;
}

class EditScrollTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner_ = MakeOwner();
    field_ = Make(10, kFieldWidth, 124);
    reference_ = Make(60, 400, 125);
    SendMessage(field_, EM_LIMITTEXT, 14, 0);
    SetFocus(field_);
    Pump();
  }
  HWND Make(int y, int width, std::uint16_t id) {
    return CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL, 10, y,
                        width, kFieldHeight, owner_, HMENU(id), kInstance, nullptr);
  }
  void Key(UINT key, unsigned mods = 0) {
    Press(key, mods);
    Pump();
  }
  void Typed(const std::string& text) {
    Type(text);
    Pump();
  }
  std::string Text() const {
    char buffer[64] = {};
    GetWindowText(field_, buffer, sizeof buffer);
    return buffer;
  }
  LRESULT Selection() const { return SendMessage(field_, EM_GETSEL, 0, 0); }
  int ClientWidth() const {
    RECT client{};
    GetClientRect(field_, &client);
    return client.right;
  }
  std::vector<std::uint32_t> Column(HWND edit, int x) const {
    std::vector<std::uint32_t> column;
    for (int y = 0; y < kFieldHeight - 2; ++y) column.push_back(headless::ClientPixel(edit, x, y));
    return column;
  }

  // The caret's column: the one that differs between the field with and without the focus (no
  // selection is shown). -1 when there is none.
  int CaretColumn() {
    std::vector<std::vector<std::uint32_t>> focused;
    for (int x = 0; x < ClientWidth(); ++x) focused.push_back(Column(field_, x));
    SetFocus(reference_);
    Pump();
    int caret = -1, differing = 0;
    for (int x = 0; x < ClientWidth(); ++x) {
      if (Column(field_, x) != focused[static_cast<std::size_t>(x)]) {
        caret = x;
        ++differing;
      }
    }
    SetFocus(field_);
    Pump();
    return differing == 1 ? caret : -1;
  }

  // The field shows its text with the caret before character `caret`, inside the field: the
  // text area is the wide field's picture shifted so that the caret falls where it is, and the
  // margins stay blank.
  void ExpectShowsTextWithCaretAt(int caret) {
    const std::string text = Text();
    ASSERT_EQ(Selection(), MAKELONG(caret, caret));
    SetWindowText(reference_, text.c_str());
    Pump();
    const int caretX = CaretColumn();
    ASSERT_GE(caretX, kMargin) << "the caret is not in sight in \"" << text << "\"";
    ASSERT_LE(caretX, ClientWidth() - kMargin) << "the caret is not in sight in \"" << text << "\"";
    const int shift = caretX - kMargin - Width(text.substr(0, static_cast<std::size_t>(caret)));
    EXPECT_LE(shift, 0) << "the text starts right of the margin";
    if (Width(text) > ClientWidth() - 2 * kMargin) {
      EXPECT_GE(shift + Width(text), ClientWidth() - 2 * kMargin - 1) << "room is left empty at the right";
    }
    for (int x = kMargin; x < ClientWidth() - kMargin; ++x) {
      if (x == caretX) continue;
      EXPECT_EQ(Column(field_, x), Column(reference_, x - shift)) << "column " << x << " of \"" << text << "\"";
    }
    for (int x : {0, 1, ClientWidth() - 2, ClientWidth() - 1}) {
      if (x == caretX) continue;
      EXPECT_EQ(Column(field_, x), std::vector<std::uint32_t>(kFieldHeight - 2, kWhite)) << "margin column " << x;
    }
  }

  // Where the text starts in the field's client area, from where the caret shows.
  int TextOrigin(int caret) {
    return CaretColumn() - Width(Text().substr(0, static_cast<std::size_t>(caret)));
  }

  HWND owner_, field_, reference_;
};

struct TypingCase {
  const char* what;
  const char* typed;
  std::vector<UINT> keys;  // then pressed
  const char* typedAfter;
  const char* text;
  int caret;
  int beeps;
};

std::vector<UINT> Times(int n, UINT key) { return std::vector<UINT>(static_cast<std::size_t>(n), key); }

std::vector<UINT> Then(std::vector<UINT> first, const std::vector<UINT>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(EditScrollTest, EveryEditShowsTheTextAroundTheCaret) {
  const std::string wide(14, 'W');
  const std::vector<TypingCase> cases = {
      {"14 wide letters", wide.c_str(), {}, "", wide.c_str(), 14, 0},
      {"a name with digits", "Grace Hopper12", {}, "", "Grace Hopper12", 14, 0},
      {"17 letters, the limit holds 14", "ABCDEFGHIJKLMNOPQ", {}, "", "ABCDEFGHIJKLMN", 14, 3},
      {"Home goes back to the start", wide.c_str(), {VK_HOME}, "", wide.c_str(), 0, 0},
      {"End after Home", wide.c_str(), {VK_HOME, VK_END}, "", wide.c_str(), 14, 0},
      {"Backspace at the end", "Grace Hopper12", Times(3, VK_BACK), "", "Grace Hoppe", 11, 0},
      {"Backspace to the field's width", wide.c_str(), Times(10, VK_BACK), "", "WWWW", 4, 0},
      {"Delete at the start", "WWWWWWWWWWWWWM", Then({VK_HOME}, Times(2, VK_DELETE)), "", "WWWWWWWWWWWM", 0, 0},
      {"left arrows past the visible start", "abcdefghijklmn", Times(10, VK_LEFT), "", "abcdefghijklmn", 4, 0},
      {"right arrows from the start", wide.c_str(), Then({VK_HOME}, Times(6, VK_RIGHT)), "", wide.c_str(), 6, 0},
      {"typing near the start", "WWWWWWWWWWWW", {VK_HOME, VK_RIGHT}, "ab", "WabWWWWWWWWWWW", 3, 0},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowText(field_, "");
    const int beeps = headless::BeepCount();
    Typed(c.typed);
    for (UINT key : c.keys) Key(key);
    Typed(c.typedAfter);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(headless::BeepCount() - beeps, c.beeps);
    ExpectShowsTextWithCaretAt(c.caret);
  }
}

TEST_F(EditScrollTest, SetTextShowsTheStartAndSelectingAllShowsTheEnd) {
  SetWindowText(field_, "Grace Hopper12");
  Pump();
  ExpectShowsTextWithCaretAt(0);
  SendMessage(field_, EM_SETSEL, 0, MAKELPARAM(0, 32767));
  Pump();
  EXPECT_EQ(Selection(), MAKELONG(0, 14));
  Key(VK_RIGHT);  // the selection collapses at its end, where the field has scrolled to
  ExpectShowsTextWithCaretAt(14);
  SetWindowText(field_, "WWWWWWWWWWWWWW");
  Pump();
  ExpectShowsTextWithCaretAt(0);
}

TEST_F(EditScrollTest, ShiftAndTheMouseSelectWithinTheScrolledText) {
  const std::string text(14, 'W');
  Typed(text);
  const int origin = TextOrigin(14);
  ASSERT_LT(origin, kMargin) << "the field did not scroll";
  auto at = [&](int index) { return origin + Width(text.substr(0, static_cast<std::size_t>(index))); };
  Key(VK_LEFT, backend::ModShift);
  Key(VK_LEFT, backend::ModShift);
  EXPECT_EQ(Selection(), MAKELONG(12, 14));
  // The highlight covers the last two letters where they are shown, and nothing before them.
  auto highlighted = [&](int x) {
    for (std::uint32_t pixel : Column(field_, x))
      if (pixel == 0x000080u) return true;
    return false;
  };
  EXPECT_TRUE(highlighted(at(12) + 1));
  EXPECT_TRUE(highlighted(at(14) - 1));
  EXPECT_FALSE(highlighted(at(12) - 1));

  headless::Click(field_, at(10), 8);
  Pump();
  EXPECT_EQ(Selection(), MAKELONG(10, 10));
  ExpectShowsTextWithCaretAt(10);
  EXPECT_EQ(TextOrigin(10), origin) << "a click inside the view scrolls nothing";
  headless::MouseAtClient(field_, backend::EventType::MouseDown, at(11), 8);
  headless::MouseAtClient(field_, backend::EventType::MouseMove, at(13), 8);
  headless::MouseAtClient(field_, backend::EventType::MouseUp, at(13), 8);
  Pump();
  EXPECT_EQ(Selection(), MAKELONG(11, 13));
  // Dragging out at the left takes the selection to the letters hidden there.
  headless::MouseAtClient(field_, backend::EventType::MouseDown, at(13), 8);
  headless::MouseAtClient(field_, backend::EventType::MouseMove, -40, 8);
  headless::MouseAtClient(field_, backend::EventType::MouseUp, -40, 8);
  Pump();
  const LRESULT dragged = Selection();
  EXPECT_EQ(HIWORD(dragged), 13);
  EXPECT_LT(LOWORD(dragged), 9);
  Key(VK_LEFT);  // collapses at the selection's start, which is in sight
  ExpectShowsTextWithCaretAt(LOWORD(dragged));
}

}  // namespace
}  // namespace dialogtest
