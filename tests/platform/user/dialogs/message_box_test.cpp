// Message boxes: the buttons and their answers, Esc where Cancel or OK alone is, the default
// caption, the owner kept modal.
#include <cstdlib>

#include "dialog_fixture.h"

namespace dialogtest {
namespace {

// Opens message boxes and answers them from inside their own modal loop, since MessageBox does not
// return before a button is chosen. Steps queued with WhileModal find the box as the active
// window, read it into captured locals and press keys, and the checks follow once the call is
// back. The last step has to close the box, or the fixture fails the test.
class MessageBoxTest : public DialogTest {
 protected:
  // The texts of the box's controls, in order.
  static std::vector<std::string> Texts(HWND box) {
    std::vector<std::string> texts;
    // Walks the siblings from the first child on, so the text comes before the buttons in the
    // result.
    for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
      char buffer[256] = {};
      GetWindowText(h, buffer, sizeof buffer);
      texts.push_back(buffer);
    }
    return texts;
  }
};

struct Answer {
  UINT flags;
  std::vector<std::function<void()>> keys;  // one step each; the box must still be open
  int result;
};

TEST_F(MessageBoxTest, EachButtonSetAnswersAsItsKeysSay) {
  // The arguments are captured by value because the returned step runs long after this helper has
  // returned.
  auto key = [](UINT vk, unsigned mods = 0) { return [=] { Press(vk, mods); }; };
  auto type = [](const char* text) { return [=] { Type(text); }; };
  const std::vector<Answer> cases = {
      {MB_OK, {key(VK_RETURN)}, IDOK},
      {MB_OK | MB_ICONEXCLAMATION, {key(VK_ESCAPE)}, IDOK},
      {MB_OKCANCEL, {key(VK_RETURN)}, IDOK},
      {MB_OKCANCEL, {key(VK_ESCAPE)}, IDCANCEL},
      {MB_OKCANCEL, {key(VK_TAB), key(VK_RETURN)}, IDCANCEL},
      {MB_YESNO | MB_ICONEXCLAMATION, {key(VK_RETURN)}, IDYES},
      {MB_YESNO, {key(VK_ESCAPE), type("n")}, IDNO},
      {MB_YESNO, {key(VK_ESCAPE), key('Y', backend::ModAlt)}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, {key(VK_RETURN)}, IDNO},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {key(VK_ESCAPE)}, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONHAND, {type("r")}, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {key(VK_RETURN)}, IDIGNORE},
  };
  HWND owner = MakeOwner();
  for (const Answer& c : cases) {
    WhileModal(c.keys);
    EXPECT_EQ(MessageBox(owner, "Save Hall of Fame?", "Bemazement", c.flags), c.result)
        << "flags " << c.flags;
    // No step may be left, which proves that the box outlived each key but the last. With
    // MB_YESNO, Esc has to do nothing: if it closed the box, the "n" after it would remain.
    EXPECT_EQ(StepsLeft(), 0u) << "flags " << c.flags;
  }
}

TEST_F(MessageBoxTest, TheBoxShowsItsTextButtonsAndTheDefaultCaption) {
  HWND owner = MakeOwner();
  std::vector<std::string> texts;
  headless::SurfaceState surface;
  char caption[32] = {};
  // Starts as true so that the later check fails unless the step ran and saw the owner disabled.
  bool ownerEnabled = true;
  RECT rect{};
  WhileModal({[&] {
    HWND box = GetActiveWindow();
    texts = Texts(box);
    GetWindowText(box, caption, sizeof caption);
    surface = headless::Surface(headless::SurfaceOf(box));
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    GetWindowRect(box, &rect);
    Press(VK_RETURN);
  }});
  MessageBox(owner, " Not Enoungh Memory For HDC ! ", nullptr, MB_OKCANCEL);
  EXPECT_EQ(texts, (std::vector<std::string>{" Not Enoungh Memory For HDC ! ", "OK", "Cancel"}));
  EXPECT_STREQ(caption, "Error");
  EXPECT_EQ(surface.title, "Error");
  EXPECT_EQ(surface.kind, backend::SurfaceKind::Captioned);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // Half of the 1280 x 1024 screen, give or take one pixel for odd sizes.
  EXPECT_LE(std::abs((rect.left + rect.right) / 2 - 640), 1);  // centred on the screen
  EXPECT_LE(std::abs((rect.top + rect.bottom) / 2 - 512), 1);
}

TEST_F(MessageBoxTest, LineFeedsAndLongTextsMakeItTaller) {
  auto heightOf = [&](LPCSTR text) {
    RECT rect{};
    WhileModal({[&] {
      GetClientRect(GetActiveWindow(), &rect);
      Press(VK_RETURN);
    }});
    MessageBox(HWND(), text, "Bemazement", MB_OK);
    return rect.bottom;
  };
  int one = heightOf("Time out?");
  // One line feed adds one text line of 16 pixels.
  EXPECT_EQ(heightOf("Time\nout?"), one + 16);
  std::string longText;
  // 300 characters, enough to wrap onto more than two lines.
  for (int i = 0; i < 60; ++i) longText += "word ";
  EXPECT_GT(heightOf(longText.c_str()), one + 16);
}

TEST_F(MessageBoxTest, TheIconIsDrawnBesideTheText) {
  std::uint32_t red = 0;
  WhileModal({[&] {
    HWND box = GetActiveWindow();
    // Searches the 32 x 32 square at (16, 16) for one pure red pixel, before Return takes the box
    // away.
    for (int y = 16; y < 48; ++y)
      for (int x = 16; x < 48; ++x)
        if (headless::ClientPixel(box, x, y) == 0xFF0000u) red = 0xFF0000u;
    Press(VK_RETURN);
  }});
  MessageBox(HWND(), "Error creating BOARD4.HOF.", nullptr, MB_OK | MB_ICONHAND);
  EXPECT_EQ(red, 0xFF0000u);
}

}  // namespace
}  // namespace dialogtest
