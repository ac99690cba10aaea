/*
 * Turns game terms into clicks, keys and screen readings. Reading methods take a shot of the main
 * window and look at the places that the stored geometry gives, so the geometry must match the
 * board and players shown. Since the program draws and opens windows in its own time, the waiting
 * methods look again with a fresh shot or window list until the condition holds or the time runs
 * out.
 */
#include "e2e/game/game_session.h"

#include <thread>

#include "e2e/driver/screen_capture.h"

namespace e2e::game {
namespace {

constexpr std::uint32_t Black = 0x000000;

// Where the menu titles lie in the menu band, and the keys that take each command from the
// open menu: the item's mnemonic, or arrows for "Commands", which has none.
constexpr Point GameTitle{22, 9};
// Points in the main window's own coordinates; y = 9 is the middle of the 19-pixel menu band.
constexpr Point HelpTitle{66, 9};

struct MenuPath {
  Point title;
  std::vector<std::string> keys;
};

MenuPath PathTo(MenuCommand command) {
  switch (command) {
    case MenuCommand::New: return {GameTitle, {"n"}};
    case MenuCommand::Preferences: return {GameTitle, {"p"}};
    case MenuCommand::ComputerPlayers: return {GameTitle, {"c"}};
    case MenuCommand::Pictures: return {GameTitle, {"i"}};
    case MenuCommand::HallOfFame4: return {GameTitle, {"h", "4"}};
    case MenuCommand::HallOfFame6: return {GameTitle, {"h", "6"}};
    case MenuCommand::HallOfFame8: return {GameTitle, {"h", "8"}};
    case MenuCommand::Exit: return {GameTitle, {"e"}};
    case MenuCommand::Index: return {HelpTitle, {"i"}};
    case MenuCommand::HowToPlay: return {HelpTitle, {"h"}};
    case MenuCommand::Commands: return {HelpTitle, {"Down", "Down", "Down", "Return"}};
    case MenuCommand::UsingHelp: return {HelpTitle, {"u"}};
    case MenuCommand::About: return {HelpTitle, {"a"}};
  }
  // Reached only by a value outside the enumerators, as each of them has its case above.
  return {};
}

}  // namespace

// The connection and the input are kept by reference and must outlive the session, while the
// program is owned by it. The bitmaps are loaded once here and used for every later reading.
GameSession::GameSession(const XConnection& x, XInput& input, std::unique_ptr<ProgramUnderTest> program,
                         XWindow mainWindow, GameGeometry geometry)
    : x_(x), input_(input), program_(std::move(program)), main_(mainWindow), geometry_(geometry),
      tiles_(LoadTileBitmaps()), digits_(LoadDigitBitmaps()) {}

std::optional<Image> GameSession::Shot() const { return CaptureWindow(x_, main_); }

std::string GameSession::Tile(const Image& shot, int column, int row) const {
  const Point origin = geometry_.CellOrigin(column, row);
  return RecognizeTile(tiles_, shot, origin.x, origin.y);
}

int GameSession::Clock(const Image& shot) const {
  const Point p = geometry_.ClockDigits();
  return ReadDigits(digits_, shot, p.x, p.y, 3, DigitPitch);
}

// A failed capture and an unreadable digit both count as -1 and are tried again. Zero is a valid
// time, hence the test for 0 or more.
std::optional<int> GameSession::ShownClock() const {
  return WaitFor<int>([&]() -> std::optional<int> {
    const std::optional<Image> shot = Shot();
    const int seconds = shot ? Clock(*shot) : -1;
    return seconds >= 0 ? std::optional<int>(seconds) : std::nullopt;
  });
}

int GameSession::Pairs(const Image& shot, int player) const {
  const Point p = geometry_.PairsDigits(player);
  return ReadDigits(digits_, shot, p.x, p.y, 2, DigitPitch);
}

int GameSession::Lapses(const Image& shot, int player) const {
  const Point p = geometry_.LapsesDigits(player);
  return ReadDigits(digits_, shot, p.x, p.y, 2, DigitPitch);
}

// Looks for two black pixels side by side in a row. Solid letters have them, while a checkerboard
// leaves every other pixel out and so never does.
bool GameSession::IsMarkedCurrent(const Image& shot, int player) const {
  const Image cell = Crop(shot, geometry_.NameArea(player));
  for (int y = 0; y < cell.height; ++y) {
    // Stops one short of the width so that the right-hand neighbour is still inside the cell.
    for (int x = 0; x + 1 < cell.width; ++x) {
      if (cell.At(x, y) == Black && cell.At(x + 1, y) == Black) return true;
    }
  }
  return false;
}

bool GameSession::Click(Point at) const { return input_.Click(main_, at.x, at.y); }

bool GameSession::ClickCell(int column, int row) const { return Click(geometry_.CellCentre(column, row)); }

std::optional<std::string> GameSession::WaitForFace(int column, int row, Milliseconds timeout) const {
  return WaitFor<std::string>([&]() -> std::optional<std::string> {
    const std::optional<Image> shot = Shot();
    if (!shot) return std::nullopt;
    const std::string seen = Tile(*shot, column, row);
    // "T0" is the back of a tile, and a picture that matches no tile may be a flip still under
    // way, so both mean looking again.
    if (seen == "T0" || seen == UnknownPicture) return std::nullopt;
    return seen;
  }, timeout);
}

bool GameSession::WaitForBack(int column, int row, Milliseconds timeout) const {
  return WaitUntil([&] {
    const std::optional<Image> shot = Shot();
    return shot && Tile(*shot, column, row) == "T0";
  }, timeout);
}

// True means only that the menu opened and its keys were sent; callers wait for the resulting
// dialog or exit themselves.
bool GameSession::Command(MenuCommand command) const {
  const MenuPath path = PathTo(command);
  // The popup is up once the program has a window more.
  const std::size_t before = Windows().size();
  if (!Click(path.title)) return false;
  if (!WaitUntil([&] { return Windows().size() > before; })) return false;
  for (const std::string& key : path.keys) {
    // The keys go to the main window even while the popup is open. "h" and then "4", for example,
    // are two separate presses in that order.
    if (!input_.PressKeys(main_, key)) return false;
  }
  return true;
}

std::optional<ProgramWindow> GameSession::WaitForWindow(const std::string& title, Milliseconds timeout) const {
  return WaitFor<ProgramWindow>([&]() -> std::optional<ProgramWindow> {
    for (const ProgramWindow& w : Windows()) {
      // The main window is left out by its identity, so a box with the same title is not confused
      // with it.
      if (w.window != main_ && w.title == title) return w;
    }
    return std::nullopt;
  }, timeout);
}

std::optional<ProgramWindow> GameSession::WaitForUntitled(int minWidth, int minHeight, Milliseconds timeout) const {
  return WaitFor<ProgramWindow>([&]() -> std::optional<ProgramWindow> {
    for (const ProgramWindow& w : Windows()) {
      // The first window that fits is returned, so the minimum size must be large enough to rule
      // out other untitled windows.
      if (w.title.empty() && w.geometry.width >= minWidth && w.geometry.height >= minHeight) return w;
    }
    return std::nullopt;
  }, timeout);
}

// A window counts as gone once the program's window list lacks it, so one that was never listed
// gives true at once.
bool GameSession::WaitUntilGone(XWindow window, Milliseconds timeout) const {
  return WaitUntil([&] {
    for (const ProgramWindow& w : Windows()) {
      if (w.window == window) return false;
    }
    return true;
  }, timeout);
}

// Adds the title, size and root position of each window to the program's own description, for use
// in failure messages.
std::string GameSession::Describe() const {
  std::string text = program_->Describe() + "\n  windows:";
  for (const ProgramWindow& w : Windows()) {
    text += " \"" + w.title + "\" " + std::to_string(w.geometry.width) + "x" + std::to_string(w.geometry.height) +
            "+" + std::to_string(w.geometry.rootX) + "+" + std::to_string(w.geometry.rootY) + ";";
  }
  return text;
}

}  // namespace e2e::game
