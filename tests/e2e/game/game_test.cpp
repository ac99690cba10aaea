/*
 * Starts the game for a scenario and judges what its windows show. StartGame builds the program's
 * options, waits for the main window, has it moved to the corner where a window manager runs, and
 * hands program and window to a GameSession. ConfigWith writes the settings folders and keeps them
 * in configs_, so they last as long as the fixture. The free functions work on pictures:
 * SettledShot yields a still one, and ShowsText and HasNoInk search it and save artifacts only
 * when a check fails.
 */
#include "e2e/game/game_test.h"

#include <thread>

#include "e2e/driver/artifacts.h"
#include "e2e/driver/file_bytes.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/wait.h"
#include "e2e/driver/x_desktop.h"
#include "e2e/driver/x_windows.h"

namespace e2e::game {

std::string BemazeExecutable() { return BEMAZE_EXE; }

std::unique_ptr<GameSession> GameTest::StartGame(GameStart start) {
  // soundOff needs a settings file of its own, so it cannot go with a caller's configHome: the
  // assignment below would replace that folder and silently drop its files.
  if (start.soundOff) {
    if (!start.configHome.empty()) {
      ADD_FAILURE() << "soundOff makes the configuration home: give a configHome its own Sound=151 instead";
      return nullptr;
    }
    start.configHome = ConfigWith({{"Bemaze.ini", SettingsText({SoundOffKey})}});
  }
  ProgramOptions options;
  options.executable = start.executable.empty() ? BemazeExecutable() : start.executable;
  options.windowTitle = "Bemazement";
  options.configHome = start.configHome;
  options.audio = start.audio;
  options.environment = start.environment;
  std::unique_ptr<ProgramUnderTest> program = StartProgram(options);
  if (!program) return nullptr;
  const std::optional<XWindow> window = program->WaitForWindow(X());
  if (!window) {
    ADD_FAILURE() << "no window \"Bemazement\" appeared: " << program->Describe();
    return nullptr;
  }
  // Without a window manager there is nobody to ask for the move, and a start with desktopPlace
  // set leaves the window where it appeared.
  if (Desktop() != WindowManager::None && !start.desktopPlace && !MoveToCorner(*window)) {
    ADD_FAILURE() << "the window manager did not move the main window to the corner: " << program->Describe();
    return nullptr;
  }
  return std::make_unique<GameSession>(X(), Input(), std::move(program), *window, start.geometry);
}

bool GameTest::MoveToCorner(XWindow window) {
  const std::optional<Frame> frame = FrameOf(X(), window);
  const std::optional<WindowGeometry> before = GetWindowGeometry(X(), window);
  if (!frame || !before) return false;
  // A frame already at or past the corner has nowhere to go, and the wait below, which needs both
  // coordinates to fall, would run out.
  if (frame->x <= 0 && frame->y <= 0) return true;
  if (!AskToMoveFrame(X(), window, 0, 0)) return false;
  // Where exactly is the window manager's affair (Metacity keeps its invisible borders on the
  // screen): the window has gone up and to the left, and stands still.
  std::optional<WindowGeometry> now;
  if (!WaitUntil([&] {
        now = GetWindowGeometry(X(), window);
        return now && now->rootX < before->rootX && now->rootY < before->rootY;
      }))
    return false;
  // Reads the position every 100 ms until two readings agree. With rootX at 40, 12, 5, 5 it stops
  // at the second 5. As last starts empty, at least one pause is made. A failed reading empties
  // now, ends the loop and makes the result false.
  for (std::optional<WindowGeometry> last; now && (!last || last->rootX != now->rootX || last->rootY != now->rootY);) {
    last = now;
    std::this_thread::sleep_for(Milliseconds(100));
    now = GetWindowGeometry(X(), window);
  }
  return now.has_value();
}

std::filesystem::path GameTest::ConfigWith(const std::vector<std::pair<std::string, std::string>>& files) {
  std::optional<TempDir> dir = TempDir::Create("bemaze-config");
  if (!dir) {
    ADD_FAILURE() << "cannot make a configuration folder";
    return {};
  }
  const std::filesystem::path home = dir->Path();
  // The path was copied out first because dir is moved from here. Held in configs_, the folder
  // outlives this call and is there when the game starts.
  configs_.push_back(std::move(*dir));
  // Made as the game makes it: the player's alone, whatever the umask, or nothing is saved.
  std::filesystem::create_directories(home / "bemazement");
  std::filesystem::permissions(home / "bemazement", std::filesystem::perms::owner_all);
  for (const auto& [name, bytes] : files) {
    // A failed write marks the test as failed but does not stop the loop: the other files are
    // still written and the folder is still returned.
    if (!WriteFileBytes(home / "bemazement" / name, {bytes.begin(), bytes.end()})) {
      ADD_FAILURE() << "cannot write " << name;
    }
  }
  return home;
}

::testing::AssertionResult ShowsText(const Image& picture, const std::string& utf8, const TextInk& text,
                                               const TextLook& look, Rect area, const std::string& label) {
  if (FindText(picture, text, look, area)) return ::testing::AssertionSuccess();
  const std::filesystem::path seen = SaveArtifact(picture, label + "-actual");
  const std::filesystem::path wanted = SaveArtifact(text.Picture(), label + "-expected");
  return ::testing::AssertionFailure() << "the text \"" << utf8 << "\" (" << text.width << " x " << text.height
                                       << " px, ink " << ColourName(look.ink) << ") is not in the area ("
                                       << area.x << ", " << area.y << ", " << area.width << " x " << area.height
                                       << ")\n  seen:     " << seen.string() << "\n  expected: " << wanted.string();
}

::testing::AssertionResult HasNoInk(const Image& picture, std::uint32_t ink, Rect area,
                                              const std::string& label) {
  // Only the area is counted, but the whole picture is saved on failure, so the stray pixels can
  // be seen in their surroundings.
  const Image part = Crop(picture, area);
  const int count = CountPixels(part, ink);
  if (count == 0) return ::testing::AssertionSuccess();
  const std::filesystem::path seen = SaveArtifact(picture, label + "-actual");
  return ::testing::AssertionFailure() << count << " pixels of " << ColourName(ink) << " in the area (" << area.x
                                       << ", " << area.y << ", " << area.width << " x " << area.height
                                       << "), which should be empty\n  seen: " << seen.string();
}

std::optional<Image> SettledShot(const XConnection& x, XWindow window) {
  // A picture that is the same twice, 30 ms apart, is one the program has finished drawing.
  std::optional<Image> last;
  return WaitFor<Image>([&]() -> std::optional<Image> {
    std::optional<Image> shot = CaptureWindow(x, window);
    if (!shot) return std::nullopt;
    // The first shot never counts as settled, since last is still empty. For pictures A, B, B the
    // third is returned. A failed capture leaves last alone, so the next good shot is compared
    // with the one before the gap.
    const bool same = last && !FirstDifference(*shot, *last);
    last = shot;
    if (same) return shot;
    std::this_thread::sleep_for(Milliseconds(30));
    return std::nullopt;
  });
}

}  // namespace e2e::game
