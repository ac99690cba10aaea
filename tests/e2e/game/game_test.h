// The base of the game's end-to-end scenarios: a private Xvfb, the game started on it, and
// checks on what its windows show that leave the pictures behind when they fail.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/driver/temp_dir.h"
#include "e2e/driver/xvfb_test.h"
#include "e2e/game/game_session.h"
#include "e2e/game/settings_text.h"
#include "e2e/game/text_ink.h"

namespace e2e::game {

std::string BemazeExecutable();  // the bemaze of this build

// The text is in `area` of the picture; on failure both the picture and the text are saved.
::testing::AssertionResult ShowsText(const Image& picture, const std::string& utf8, const TextInk& text,
                                     const TextLook& look, Rect area, const std::string& label);
// No pixel of `area` has the colour; on failure the picture is saved.
::testing::AssertionResult HasNoInk(const Image& picture, std::uint32_t ink, Rect area, const std::string& label);
// What the window shows once its picture has stopped changing.
std::optional<Image> SettledShot(const XConnection& x, XWindow window);

class GameTest : public XvfbTest {
 protected:
  // Starts the game (on a configuration home of its own when start.soundOff) and waits until
  // its main window is on the screen, ready for input; null after adding a failure.
  std::unique_ptr<GameSession> StartGame(GameStart start = {});
  // A configuration home of this test's own, holding these files (name, bytes) in the
  // program's folder "bemazement"; it goes when the test ends.
  std::filesystem::path ConfigWith(const std::vector<std::pair<std::string, std::string>>& files);

 private:
  // Asks the window manager to move the window's frame to the screen's top-left corner and
  // waits until it stands there.
  bool MoveToCorner(XWindow window);

  std::vector<TempDir> configs_;
};

}  // namespace e2e::game
