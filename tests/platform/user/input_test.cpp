// Input: where the mouse and the keys go, characters, activation, the desktop's requests.
#include "user_fixture.h"

namespace usertest {
namespace {

using backend::EventType;

// Injects mouse, key, text and desktop events and checks which window gets which message. Each
// test starts from one active main window with two children, left and right, and an empty log.
// Injected events wait in a queue until PumpUntilIdle routes them, so capture, focus and enabling
// count as they stand at the pump, and a test pumps before it changes them. Results are read from
// the log through Messages and Hits, or from the trace lines.
class InputTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The client area starts at (104, 74) on the screen and is 392 x 272, large enough to leave
    // bare main window around both children.
    main = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 400, 300);
    left = MakeChild(main, 10, 10, 100, 100, 1);
    right = MakeChild(main, 200, 10, 100, 100, 2);
    PumpUntilIdle();
    // Drops the messages of creation, activation and first painting, so that the tests can count
    // from zero.
    ClearLog();
  }
  // The mouse messages that arrived, with their client coordinates.
  struct MouseHit {
    HWND window;
    UINT message;
    int x, y;
    friend bool operator==(const MouseHit&, const MouseHit&) = default;
  };
  std::vector<MouseHit> Hits() const {
    std::vector<MouseHit> out;
    // The result is grouped by message in this order, not by arrival: a press is listed before a
    // release that came earlier. Expected lists have to be written the same way.
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDBLCLK})
      for (const Logged& l : Messages(m))
        out.push_back({l.window, l.message, static_cast<std::int16_t>(LOWORD(l.lParam)),
                       static_cast<std::int16_t>(HIWORD(l.lParam))});
    return out;
  }
  HWND main, left, right;
};

TEST_F(InputTest, AReleaseGoesToTheWindowUnderTheCursorNotTheOnePressed) {
  headless::MouseAtClient(left, EventType::MouseDown, 30, 40);
  headless::MouseAtClient(right, EventType::MouseUp, 5, 6);
  // Button 3 is the right one.
  headless::MouseAtClient(main, EventType::MouseDown, 150, 200, 3);
  PumpUntilIdle();
  EXPECT_EQ(Hits(), (std::vector<MouseHit>{{left, WM_LBUTTONDOWN, 30, 40},
                                           {right, WM_LBUTTONUP, 5, 6},
                                           {main, WM_RBUTTONDOWN, 150, 200}}));
  EXPECT_EQ(Messages(WM_LBUTTONDOWN)[0].wParam, MK_LBUTTON);
  // wParam tells which buttons are down after the event, so the release no longer counts its own.
  EXPECT_EQ(Messages(WM_LBUTTONUP)[0].wParam, 0);
}

TEST_F(InputTest, CaptureTakesTheMouseWhereverItIs) {
  SetCapture(left);
  headless::MouseAtClient(right, EventType::MouseUp, 5, 6);
  headless::MouseAtClient(main, EventType::MouseDown, 5, 5);
  PumpUntilIdle();
  // Both points are converted to left's coordinates: (5, 5) of main is -5 from a child at (10,
  // 10), and (5, 6) of right is 200 + 5 - 10 = 195 across. The release was injected first but is
  // listed second.
  EXPECT_EQ(Hits(), (std::vector<MouseHit>{{left, WM_LBUTTONDOWN, -5, -5},
                                           {left, WM_LBUTTONUP, 195, 6}}));
  ReleaseCapture();
  EXPECT_FALSE(GetCapture());
}

TEST_F(InputTest, ADisabledChildLeavesTheClickToItsParentAndADisabledOwnerTakesNone) {
  EnableWindow(left, FALSE);
  headless::Click(left, 1, 2);
  PumpUntilIdle();
  // The point (1, 2) of the child at (10, 10), in the parent's coordinates.
  EXPECT_EQ(Hits(), (std::vector<MouseHit>{{main, WM_LBUTTONDOWN, 11, 12},
                                           {main, WM_LBUTTONUP, 11, 12}}));
  ClearLog();
  EnableWindow(main, FALSE);
  // right itself is still enabled. Its disabled top-level window is what stops the click.
  headless::Click(right, 1, 2);
  headless::Key(EventType::KeyDown, 'A');
  PumpUntilIdle();
  EXPECT_TRUE(Hits().empty());
  EXPECT_TRUE(Messages(WM_KEYDOWN).empty());
}

TEST_F(InputTest, AChildAnsweringTransparentLetsTheMouseThroughToTheOneBelow) {
  HWND group = MakeChild(main, 150, 150, 200, 100, 4);  // first created: on top
  HWND button = MakeChild(main, 160, 170, 50, 20, 5);
  // The group covers the button completely, so without this answer it would take both clicks.
  handlers[WM_NCHITTEST] = [&](HWND w, WPARAM, LPARAM) -> LRESULT {
    return w == group ? HTTRANSPARENT : HTCLIENT;
  };
  headless::Click(button, 3, 4);
  // Point (340, 240) of main, well to the right of the button, which ends at 210.
  headless::Click(group, 190, 90);  // nothing below it there but the main window
  PumpUntilIdle();
  EXPECT_EQ(Hits(), (std::vector<MouseHit>{{button, WM_LBUTTONDOWN, 3, 4},
                                           {main, WM_LBUTTONDOWN, 340, 240},
                                           {button, WM_LBUTTONUP, 3, 4},
                                           {main, WM_LBUTTONUP, 340, 240}}));
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
  RegisterLoggingClass("Clicks", CS_DBLCLKS);
  HWND clicks = MakeChild(main, 10, 150, 50, 50, 3, 0, "Clicks");
  // Each target gets two clicks 100 ms apart and one pixel off, close enough for a double click.
  // The class alone makes the difference.
  for (HWND target : {left, clicks}) {
    headless::Click(target, 5, 5);
    headless::AdvanceClock(100);
    headless::Click(target, 6, 5);
  }
  PumpUntilIdle();
  std::vector<UINT> onLeft, onClicks;
  for (const MouseHit& h : Hits()) (h.window == left ? onLeft : onClicks).push_back(h.message);
  // Sorting by message number leaves the order of arrival out of the comparison. The second press
  // came as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN.
  std::sort(onClicks.begin(), onClicks.end());
  EXPECT_EQ(Messages(WM_LBUTTONDOWN).size(), 3u);  // two on left, one on clicks
  EXPECT_EQ(onClicks, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONUP,
                                         WM_LBUTTONDBLCLK}));
}

TEST_F(InputTest, KeysGoToTheFocusAndAltOrF10MakeSystemKeys) {
  SetFocus(right);
  // One message, because the main window had the focus until now.
  EXPECT_EQ(Messages(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(Messages(WM_SETFOCUS).back().window, right);
  ClearLog();
  headless::Key(EventType::KeyDown, 'G');
  headless::Key(EventType::KeyDown, 'G', backend::ModAlt);
  headless::Key(EventType::KeyDown, VK_F10);
  headless::Key(EventType::KeyUp, VK_F10);
  PumpUntilIdle();
  std::vector<UINT> keys;
  // The range includes WM_CHAR, so the expected list also shows that the plain G produced no
  // character. Printable text comes in events of its own.
  for (UINT m : MessagesOf(right))
    if (m >= WM_KEYDOWN && m <= WM_SYSCHAR) keys.push_back(m);
  EXPECT_EQ(keys, (std::vector<UINT>{WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYDOWN,
                                     WM_SYSKEYUP}));
  // Lower case, because Shift was not held.
  EXPECT_EQ(Messages(WM_SYSCHAR)[0].wParam, 'g');
}

TEST_F(InputTest, TranslateMessageTypesTheControlCharacters) {
  // Control letters count from A as 1, so Ctrl+C is 3 and Ctrl+Z is 26. Keys that give 0 must
  // leave no WM_CHAR at all.
  struct Case {
    UINT key;
    unsigned mods;
    int character;  // 0: none
  } cases[] = {{VK_RETURN, 0, 13},   {VK_ESCAPE, 0, 27},         {VK_BACK, 0, 8},
               {VK_TAB, 0, 9},       {'C', backend::ModCtrl, 3}, {'Z', backend::ModCtrl, 26},
               {'C', 0, 0},          {VK_F2, 0, 0},              {VK_DELETE, 0, 0},
               {'Q', backend::ModCtrl | backend::ModAlt, 0}};  // AltGr: the text comes by itself
  SetFocus(left);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ClearLog();
    headless::Key(EventType::KeyDown, c.key, c.mods);
    PumpUntilIdle();
    std::vector<Logged> chars = Messages(WM_CHAR);
    ASSERT_EQ(chars.size(), c.character ? 1u : 0u);
    if (c.character) {
      EXPECT_EQ(chars[0].wParam, c.character);
      EXPECT_EQ(chars[0].window, left);
    }
  }
  ClearLog();
  headless::Text(0xE9);  // typed text comes as it is: an e with an acute accent
  PumpUntilIdle();
  ASSERT_EQ(Messages(WM_CHAR).size(), 1u);
  EXPECT_EQ(Messages(WM_CHAR)[0].wParam, 0xE9);
}

// What a key typed, as the desktop reports it (UTF-8, with the modifiers of the key): typing
// unless Alt without Ctrl was held, then the mnemonic's, whose WM_SYSCHAR the key makes.
TEST_F(InputTest, TypedTextBecomesOneCharacterEachExceptUnderAltAndTheKeysOwnControls) {
  // The characters are what WM_CHAR carries: a Windows-1252 code where there is one, so the three
  // bytes of the euro sign (U+20AC) become the single value 0x80, and otherwise the Unicode value,
  // as with 0x418.
  struct Case {
    const char* utf8;
    unsigned mods;
    std::vector<WPARAM> characters;
  } cases[] = {
      {"x", 0, {'x'}},
      {"X", backend::ModShift, {'X'}},
      {"x", backend::ModAlt, {}},  // Alt+X
      {"X", backend::ModAlt | backend::ModShift, {}},
      {"@", backend::ModCtrl | backend::ModAlt, {'@'}},               // AltGr+Q
      {"\xE2\x82\xAC", backend::ModCtrl | backend::ModAlt, {0x80}},  // AltGr+E: the euro sign
      // One text, several characters, in order; what the code page lacks comes for the field
      // to refuse, beyond the basic plane as a replacement character.
      {"\xC3\xA9\xD0\x98\xF0\x9F\x98\x80!", 0, {0xE9, 0x418, 0xFFFD, '!'}},
      {"\t\r\x1B\x7F", 0, {}},  // those come from their keys, through TranslateMessage
  };
  SetFocus(left);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    ClearLog();
    backend::Event typed;
    typed.type = EventType::Text;
    // The event names the top-level surface, yet the characters have to arrive at the child with
    // the focus.
    typed.surface = headless::SurfaceOf(main);
    typed.text = c.utf8;
    typed.mods = c.mods;
    headless::Inject(typed);
    PumpUntilIdle();
    std::vector<WPARAM> characters;
    for (const Logged& l : Messages(WM_CHAR)) {
      EXPECT_EQ(l.window, left);
      characters.push_back(l.wParam);
    }
    EXPECT_EQ(characters, c.characters);
  }
}

TEST_F(InputTest, AClickActivatesATopLevelWindowAndTheDesktopFocusActivatesTheProgram) {
  HWND other = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 50, 200, 200);
  // The window shown last is active, which gives the click something to change.
  ASSERT_EQ(GetActiveWindow(), other);
  PumpUntilIdle();
  ClearLog();
  headless::Click(left, 5, 5);
  PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), main);
  ASSERT_EQ(Messages(WM_ACTIVATE).size(), 2u);
  // The window losing activation is told first, then the one gaining it.
  EXPECT_EQ(Messages(WM_ACTIVATE)[0].window, other);
  EXPECT_EQ(Messages(WM_ACTIVATE)[0].wParam, WA_INACTIVE);
  EXPECT_EQ(Messages(WM_ACTIVATE)[1].window, main);
  EXPECT_EQ(Messages(WM_ACTIVATE)[1].wParam, WA_CLICKACTIVE);
  EXPECT_EQ(Messages(WM_LBUTTONDOWN).size(), 1u);  // the click counts as well

  ClearLog();
  backend::Event focus;
  focus.type = EventType::FocusLost;
  focus.surface = headless::SurfaceOf(main);
  headless::Inject(focus);
  PumpUntilIdle();
  // When the desktop takes the focus away, the program has neither an active window nor a focus.
  EXPECT_FALSE(GetActiveWindow());
  EXPECT_FALSE(GetFocus());
  EXPECT_EQ(Messages(WM_ACTIVATEAPP).size(), 2u);  // to both top-level windows
  EXPECT_EQ(Messages(WM_ACTIVATEAPP)[0].wParam, FALSE);
  ClearLog();
  focus.type = EventType::FocusGained;
  // The focus comes back to a different window than the one that lost it, and the window named in
  // the event is the one that becomes active.
  focus.surface = headless::SurfaceOf(other);
  headless::Inject(focus);
  PumpUntilIdle();
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(Messages(WM_ACTIVATEAPP).size(), 2u);
  EXPECT_EQ(Messages(WM_ACTIVATEAPP)[0].wParam, TRUE);
}

TEST_F(InputTest, TheDesktopsCloseRequestClosesAnEnabledWindowOnly) {
  backend::Event close;
  close.type = EventType::CloseRequested;
  close.surface = headless::SurfaceOf(main);
  EnableWindow(main, FALSE);
  headless::Inject(close);
  PumpUntilIdle();
  EXPECT_TRUE(IsWindow(main));
  EXPECT_TRUE(Messages(WM_SYSCOMMAND).empty());
  EnableWindow(main, TRUE);
  // The same event now takes the whole way: WM_SYSCOMMAND with SC_CLOSE, then WM_CLOSE, then the
  // window is destroyed.
  headless::Inject(close);
  PumpUntilIdle();
  ASSERT_EQ(Messages(WM_SYSCOMMAND).size(), 1u);
  EXPECT_EQ(Messages(WM_SYSCOMMAND)[0].wParam, SC_CLOSE);
  EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(InputTest, StrayEventsFromTheDesktopAreDroppedOrClamped) {
  backend::SurfaceId surface = headless::SurfaceOf(main);
  auto event = [](EventType type, backend::SurfaceId id) {
    backend::Event e;
    e.type = type;
    e.surface = id;
    return e;
  };
  backend::Event strays[] = {event(EventType::MouseDown, 999), event(EventType::Moved, 999),
                             event(EventType::CloseRequested, 999), event(EventType::Exposed, 999),
                             event(EventType::KeyDown, surface), event(EventType::MouseDown, surface),
                             event(EventType::Resized, surface)};
  // The indexes follow the order of the array above: 4 to 6 are the events on a real surface, each
  // spoilt in one field.
  strays[4].key = 0x1FF;                                        // no such virtual key
  strays[5].button = 7;                                         // no such button
  strays[6].width = -50;                                        // no such size (height 0)
  for (const backend::Event& e : strays) headless::Inject(e);
  PumpUntilIdle();
  EXPECT_TRUE(Hits().empty());
  EXPECT_TRUE(Messages(WM_KEYDOWN).empty());
  EXPECT_TRUE(IsWindow(main));
  RECT client;
  GetClientRect(main, &client);
  // The bad resize is clamped, not dropped: the client area goes from 392 x 272 to nothing, and
  // the window lives on.
  EXPECT_EQ(client, (RECT{0, 0, 0, 0}));
}

// A line of the input trace: how it starts, and what it says of the event's way.
struct TraceLine {
  // start has to open the line, while way may stand anywhere in it.
  std::string start, way;
};
void ExpectTrace(const std::vector<std::string>& lines, const std::vector<TraceLine>& expected) {
  // The counts must match before the loop indexes both lists. A failure here leaves this helper
  // alone, not the calling test.
  ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Searching backwards from position 0 can match at the very start or not at all, which makes
    // this a prefix test.
    EXPECT_EQ(lines[i].rfind(expected[i].start, 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(expected[i].way), std::string::npos) << lines[i];
  }
}

// Each press and release taken from the queue is traced with where it went or why it went
// nowhere: what a player's trace of a click that did nothing must tell.
TEST_F(InputTest, TheInputTraceTellsWhereEachButtonWentOrWhyNowhere) {
  headless::SetInputTrace(true);
  backend::Event stray;
  stray.type = EventType::MouseDown;
  stray.surface = 999;
  stray.button = 1;
  headless::Inject(stray);
  headless::Click(left, 30, 40);
  headless::MouseAtClient(right, EventType::MouseMove, 5, 5);  // moves are not traced
  // Released off every window: the desktop reports it to the surface where it went down.
  headless::MouseAtClient(right, EventType::MouseDown, 5, 5);
  // 900 across in right is 200 + 900 = 1100 on the surface, far outside the main window's 392.
  headless::MouseAtClient(right, EventType::MouseUp, 900, 5);
  // The earlier events have to be routed while the window is still enabled, or they would be
  // traced as dropped too.
  PumpUntilIdle();
  EnableWindow(main, FALSE);
  headless::Click(right, 1, 2);
  PumpUntilIdle();
  // The line starts with surface coordinates, (40, 50), and ends with the child's own, (30, 40).
  const std::string toLeft = ": to window " + std::to_string(left.value) + " (Logged) at (30, 40)";
  const std::vector<TraceLine> expected = {
      {"left press at (0, 0) of surface 999", ": a surface of no window of ours, dropped"},
      {"left press at (40, 50) of surface 1", toLeft},
      {"left release at (40, 50) of surface 1", toLeft},
      {"left press at (205, 15) of surface 1", ": to window " + std::to_string(right.value) + " (Logged) at (5, 5)"},
      {"left release at (1100, 15) of surface 1", ": no window of ours there, dropped"},
      {"left press at (201, 12) of surface 1", ": its window is disabled (a modal box is up), dropped"},
      {"left release at (201, 12) of surface 1", ": its window is disabled (a modal box is up), dropped"}};
  ExpectTrace(headless::InputTraceLines(), expected);
}

// Keys too: each press and release with the window it went to, or why it went to none.
TEST_F(InputTest, TheInputTraceTellsWhereEachKeyWentOrWhyNowhere) {
  headless::SetInputTrace(true);
  SetFocus(left);
  headless::Key(EventType::KeyDown, VK_RETURN);
  headless::Key(EventType::KeyUp, VK_RETURN);
  PumpUntilIdle();
  // With no focus, keys fall to the active window, here main.
  SetFocus(HWND());
  // The last argument marks the key as repeating.
  headless::Key(EventType::KeyDown, VK_F2, backend::ModShift, true);
  headless::Key(EventType::KeyDown, 0x1FF);
  PumpUntilIdle();
  EnableWindow(main, FALSE);
  headless::Key(EventType::KeyDown, VK_ESCAPE);
  PumpUntilIdle();
  // Leaves neither a focus nor an active window, the last reason for dropping a key.
  DestroyWindow(main);
  headless::Key(EventType::KeyUp, VK_ESCAPE);
  PumpUntilIdle();
  // left still holds its number after the window is gone, so the text can be built here.
  const std::string toLeft = ": to window " + std::to_string(left.value) + " (Logged), the focus";
  const std::vector<TraceLine> expected = {
      {"key 0x0D press of surface", toLeft},
      {"key 0x0D release of surface", toLeft},
      {"key Shift+0x71 press (repeat) of surface",
       ": to window " + std::to_string(main.value) + " (Logged), the active window (no focus)"},
      {"key 0x1FF press of surface", ": no virtual key, dropped"},
      {"key 0x1B press of surface", ": its window is disabled (a modal box is up), dropped"},
      {"key 0x1B release of surface", ": no window has the focus or is active, dropped"}};
  ExpectTrace(headless::InputTraceLines(), expected);
}

TEST_F(InputTest, AltF4ClosesTheTopLevelWindowOfTheFocus) {
  SetFocus(left);
  headless::Key(EventType::KeyDown, VK_F4, backend::ModAlt);
  PumpUntilIdle();
  // The key goes to the child, but its top-level window is the one closed.
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace usertest
