// SIGKILL at random moments of a close that saves the Hall of Fame and the settings, again
// and again: every file is then the old one or the new one, never a damaged one.
#include <atomic>
#include <chrono>
#include <thread>
#include <iostream>
#include <random>

#include "e2e/driver/file_bytes.h"
#include "e2e/game/endings.h"
#include "e2e/game/game_test.h"
#include "support/hof_bytes.h"

namespace e2e::game {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Kills = 50;

const std::string OldSettings =
    SettingsText({{"BoardSize", "4"}, {"NumPlayer", "1"}, SoundOffKey, {"Player1", "Old One"}, {"Player2", "Player2"},
                  {"Player3", "Player3"}, {"Player4", "Player4"}, {"Player5", "Player5"}, {"Player6", "Player6"}});

const std::string OldHallOfFame = testsupport::HofFileBytes(1, {{"Old", 5, 100}});

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

// Not damaged: the same keys in the same place, each line as it was or as it was to become.
bool EveryLineOldOrNew(const std::string& seen, const std::string& old, const std::string& fresh) {
  const std::vector<std::string> s = Lines(seen), o = Lines(old), f = Lines(fresh);
  if (s.size() != o.size() || o.size() != f.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != o[i] && s[i] != f[i]) return false;
  }
  return true;
}

struct Outcome {
  std::string settings, hallOfFame;
};

class KillDuringSaveTest : public GameTest {
 protected:
  // Starts a game on the old files, lets a result enter the Hall of Fame and the board size,
  // the player count and a name change, and asks to close; returns with "Save Hall of Fame?"
  // on the screen.
  std::unique_ptr<GameSession> CloseWithChanges(std::filesystem::path* folder, XWindow* question,
                                                std::string* failed) {
    GameStart start;
    start.configHome = ConfigWith({{"Bemaze.ini", OldSettings}, {"BOARD4.HOF", OldHallOfFame}});
    start.environment = {{"BEMAZE_TEST_RESULT", "0,7"}};
    *folder = start.configHome / "bemazement";
    std::unique_ptr<GameSession> game = StartGame(start);
    auto stop = [&](const char* step) {
      *failed = std::string(step) + (game ? ": " + game->Describe() : "");
      return nullptr;
    };
    if (!game) return stop("start");
    const std::optional<ProgramWindow> name = game->WaitForUntitled(300, 150);
    if (!name || !game->Keys(name->window, "Return")) return stop("NEW_NAME");
    const std::optional<ProgramWindow> table = game->WaitForWindow("Hall of Fame");
    if (!table || !game->Keys(table->window, "Return") || !game->WaitUntilGone(table->window)) return stop("HOF");
    if (!game->Command(MenuCommand::Preferences)) return stop("Preferences command");
    const std::optional<ProgramWindow> preferences = game->WaitForWindow("Settings Board");
    // Three settings change, so that a file written key by key would pass through mixtures.
    if (!preferences || !game->Keys(preferences->window, "Alt+6") || !game->Keys(preferences->window, "Alt+2") ||
        !game->Type(preferences->window, "New One") || !game->Keys(preferences->window, "Alt+O") ||
        !game->WaitUntilGone(preferences->window)) {
      return stop("Preferences");
    }
    if (!game->Command(MenuCommand::Exit)) return stop("Exit");
    const std::optional<ProgramWindow> box = game->WaitForWindow("Bemazement");
    if (!box) return stop("Save Hall of Fame?");
    *question = box->window;
    return game;
  }

  static Outcome Read(const std::filesystem::path& folder) {
    return {ReadFileText(folder / "Bemaze.ini"), ReadFileText(folder / "BOARD4.HOF")};
  }
};

TEST_F(KillDuringSaveTest, EveryFileIsTheOldOrTheNewOne) {
  // Once without a kill: the new files, and when the save runs after Yes, watched from the
  // moment either file changes until both are the new ones.
  std::filesystem::path folder;
  XWindow question = 0;
  std::string failed;
  std::unique_ptr<GameSession> game = CloseWithChanges(&folder, &question, &failed);
  ASSERT_TRUE(game) << "the close could not be set going at " << failed;
  const Outcome old{OldSettings, OldHallOfFame};
  std::vector<std::pair<double, Outcome>> changes;
  std::atomic<bool> exited{false};
  const Clock::time_point yes = Clock::now();
  std::thread watcher([&] {
    Outcome last = old;
    while (!exited) {
      const Outcome now = Read(folder);
      if (now.settings != last.settings || now.hallOfFame != last.hallOfFame) {
        changes.push_back({std::chrono::duration<double, std::milli>(Clock::now() - yes).count(), now});
        last = now;
      }
    }
  });
  ASSERT_TRUE(game->Keys(question, "y"));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  exited = true;
  watcher.join();
  ASSERT_TRUE(status && status->exited && status->code == 0) << game->Describe();
  const Outcome fresh = Read(folder);
  ASSERT_NE(fresh.settings, old.settings);
  ASSERT_NE(fresh.hallOfFame, old.hallOfFame);
  ASSERT_EQ(fresh.hallOfFame.size(), 2u + 2 * 19);
  ASSERT_FALSE(changes.empty()) << "the save was not seen";
  const double firstChangeMs = changes.front().first, savedMs = changes.back().first;

  // The save's moment moves from run to run by a few milliseconds, so the kills aim between
  // the latest one that still found both files old and the earliest that found both new.
  std::mt19937 random(std::random_device{}());
  double latestAllOldMs = std::max(0.0, firstChangeMs - 5), earliestAllNewMs = savedMs + 5;
  int oldHallOfFame = 0, newHallOfFame = 0, oldSettings = 0, newSettings = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    game = CloseWithChanges(&folder, &question, &failed);
    ASSERT_TRUE(game) << "kill " << kill << ": the close could not be set going at " << failed;
    if (earliestAllNewMs - latestAllOldMs < 2) {
      latestAllOldMs = std::max(0.0, latestAllOldMs - 1);
      earliestAllNewMs += 1;
    }
    const double ms = std::uniform_real_distribution<double>(latestAllOldMs, earliestAllNewMs)(random);
    const Clock::time_point pressed = Clock::now();
    std::thread killer([&] {
      std::this_thread::sleep_until(pressed + std::chrono::duration<double, std::milli>(ms));
      game->Program().Kill();
    });
    game->Keys(question, "y");  // the kill may come first
    killer.join();
    const Outcome seen = Read(folder);
    EXPECT_TRUE(seen.hallOfFame == old.hallOfFame || seen.hallOfFame == fresh.hallOfFame)
        << "kill " << kill << " after " << ms << " ms: BOARD4.HOF is neither the old nor the new one";
    EXPECT_TRUE(EveryLineOldOrNew(seen.settings, old.settings, fresh.settings))
        << "kill " << kill << " after " << ms << " ms: Bemaze.ini is damaged:\n" << seen.settings;
    EXPECT_TRUE(seen.settings == old.settings || seen.settings == fresh.settings)
        << "kill " << kill << " after " << ms << " ms: Bemaze.ini is neither the old nor the new one but a "
        << "mixture (the settings are written key by key, each key on its own):\n" << seen.settings;
    if (seen.hallOfFame == old.hallOfFame && seen.settings == old.settings) latestAllOldMs = std::max(latestAllOldMs, ms);
    if (seen.hallOfFame == fresh.hallOfFame && seen.settings == fresh.settings) earliestAllNewMs = std::min(earliestAllNewMs, ms);
    oldHallOfFame += seen.hallOfFame == old.hallOfFame;
    newHallOfFame += seen.hallOfFame == fresh.hallOfFame;
    oldSettings += seen.settings == old.settings;
    newSettings += seen.settings == fresh.settings;
    game.reset();
  }
  std::cout << "the save ran " << firstChangeMs << " to " << savedMs << " ms after Yes (" << changes.size()
            << " changes seen); after " << Kills << " kills BOARD4.HOF was old "
            << oldHallOfFame << " and new " << newHallOfFame << " times, Bemaze.ini old " << oldSettings
            << " and new " << newSettings << " times" << std::endl;
}

}  // namespace
}  // namespace e2e::game
