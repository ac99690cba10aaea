// Scenario: each start deals a board of its own. The deal's generator is seeded once per run
// from the tick count, which counts from the system's start: at the first deal it is the
// machine's uptime, not the few milliseconds the program has run.
#include <time.h>

#include <cstdint>
#include <set>
#include <sstream>

#include "e2e/game/game_test.h"

namespace e2e::game {
namespace {

constexpr int Starts = 6;
constexpr const char* DealLine = "bemaze: TEST HOOK: deal at tick ";

// The tick count as the program should read it: the uptime in milliseconds, 32 bits.
std::uint32_t SystemTicks() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

struct Deal {
  std::uint32_t tick = 0;
  std::string faces;
};

// The first deal the program reported (BEMAZE_TEST_DEALS).
std::optional<Deal> FirstDeal(const ProgramUnderTest& program) {
  std::istringstream errors(program.Errors());
  for (std::string line; std::getline(errors, line);) {
    if (line.rfind(DealLine, 0) != 0) continue;
    std::istringstream rest(line.substr(std::string(DealLine).size()));
    Deal deal;
    char colon = 0;
    if (!(rest >> deal.tick >> colon) || colon != ':') return std::nullopt;
    std::getline(rest, deal.faces);
    return deal;
  }
  return std::nullopt;
}

class SeedScenario : public GameTest {};

TEST_F(SeedScenario, StartsInARowDealDifferentBoardsSeededFromTheUptime) {
  GameStart reporting;
  reporting.environment = {{"BEMAZE_TEST_DEALS", "1"}};
  std::set<std::string> boards;
  for (int start = 0; start < Starts; ++start) {
    const std::uint32_t before = SystemTicks();
    std::unique_ptr<GameSession> game = StartGame(reporting);
    ASSERT_TRUE(game);
    const std::uint32_t after = SystemTicks();
    const std::optional<Deal> deal = FirstDeal(game->Program());
    ASSERT_TRUE(deal) << game->Describe();
    // Differences, so that a wrap between the readings changes nothing. A count from the
    // program's own start (tens of milliseconds) lies outside unless the machine has been up
    // for less than the start took.
    EXPECT_LE(deal->tick - before, after - before)
        << "tick " << deal->tick << " at the first deal, the system's " << before << " to " << after;
    boards.insert(deal->faces);
    ASSERT_TRUE(game->Command(MenuCommand::Exit));
    const std::optional<ExitStatus> status = game->Program().WaitForExit();
    ASSERT_TRUE(status) << game->Describe();
    EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  }
  // Each start's seed is a tick count of its own (they lie within one wrap of the 16-bit seed).
  EXPECT_EQ(boards.size(), static_cast<std::size_t>(Starts));
}

}  // namespace
}  // namespace e2e::game
