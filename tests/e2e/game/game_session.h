// The game as a test drives it: the running bemaze with its main window, read and clicked in
// the terms of the game (cells, clock, pairs and lapses, menu commands, its dialogs).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/driver/image.h"
#include "e2e/driver/picture_recognition.h"
#include "e2e/driver/program_under_test.h"
#include "e2e/driver/x_input.h"
#include "e2e/driver/x_windows.h"
#include "e2e/game/game_geometry.h"

namespace e2e::game {

struct GameStart {
  std::string executable;            // empty: the bemaze of this build
  std::filesystem::path configHome;  // empty: a fresh one
  bool soundOff = false;             // a fresh configHome whose Bemaze.ini holds only Sound=151
  AudioMode audio = AudioMode::Discard;
  std::vector<std::pair<std::string, std::string>> environment;
  GameGeometry geometry;  // what the settings file will give
  // Under a window manager the main window is moved to the screen's top-left corner once it
  // shows, clear of the report box centred on the screen (which would hide the last pair and
  // the panel); true leaves it where the window manager put it (a box that shows at once, placed
  // for the main window, would not move with it).
  bool desktopPlace = false;
};

// The menu commands: the menu opened by a click on its title, the item taken by its key.
enum class MenuCommand {
  New, Preferences, ComputerPlayers, Pictures, HallOfFame4, HallOfFame6, HallOfFame8, Exit,
  Index, HowToPlay, Commands, UsingHelp, About,
};

class GameSession {
 public:
  GameSession(const XConnection& x, XInput& input, std::unique_ptr<ProgramUnderTest> program, XWindow mainWindow,
              GameGeometry geometry);

  ProgramUnderTest& Program() const { return *program_; }
  XWindow Main() const { return main_; }
  const GameGeometry& Geometry() const { return geometry_; }
  void SetGeometry(const GameGeometry& geometry) { geometry_ = geometry; }
  const XConnection& X() const { return x_; }
  XInput& Input() const { return input_; }

  // The main window as the screen shows it.
  std::optional<Image> Shot() const;
  std::string Tile(const Image& shot, int column, int row) const;
  int Clock(const Image& shot) const;  // -1 when a place shows no digit
  // The clock once the window shows its digits: after a box closes, the part it covered is
  // drawn again a moment later. Nothing when no digits show within the timeout.
  std::optional<int> ShownClock() const;
  int Pairs(const Image& shot, int player) const;
  int Lapses(const Image& shot, int player) const;  // -1 while hidden
  // Whether the name cell shows the current-player mark (the name in solid black; the others
  // are greyed, a checkerboard).
  bool IsMarkedCurrent(const Image& shot, int player) const;

  bool ClickCell(int column, int row) const;
  bool Click(Point at) const;
  // The face a cell shows once its flip has ended; nothing if it shows none in time.
  std::optional<std::string> WaitForFace(int column, int row, Milliseconds timeout = DefaultTimeout) const;
  bool WaitForBack(int column, int row, Milliseconds timeout = DefaultTimeout) const;

  bool Command(MenuCommand command) const;
  bool Keys(XWindow window, const std::string& chord) const { return input_.PressKeys(window, chord); }
  bool Type(XWindow window, const std::string& text) const { return input_.TypeText(window, text); }

  // Another window of the program with this title (a message box is titled like the game).
  std::optional<ProgramWindow> WaitForWindow(const std::string& title, Milliseconds timeout = DefaultTimeout) const;
  // A window of the program without a title and at least this big (not a menu or a shadow band).
  std::optional<ProgramWindow> WaitForUntitled(int minWidth, int minHeight, Milliseconds timeout = DefaultTimeout) const;
  bool WaitUntilGone(XWindow window, Milliseconds timeout = DefaultTimeout) const;
  std::vector<ProgramWindow> Windows() const { return ProgramWindows(x_, program_->Pid()); }

  std::string Describe() const;

 private:
  const XConnection& x_;
  XInput& input_;
  std::unique_ptr<ProgramUnderTest> program_;
  XWindow main_;
  GameGeometry geometry_;
  BitmapSet tiles_;
  BitmapSet digits_;
};

}  // namespace e2e::game
