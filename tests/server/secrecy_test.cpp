// Every byte the server sends a screen during whole games, read as the screen reads it: no face
// of a tile is in them before the message that turns that tile up, and what the screen knows
// stays the board as it stands.
#include <gtest/gtest.h>

#include <random>

#include "engine/computer_player.h"
#include "screen_view.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using rooms::ClientKind;
using rooms::SeatKind;

bool FaceDown(CellState s) { return s == CellState::HiddenUnseen || s == CellState::HiddenSeen; }

class SecrecyTest : public ServerTest {
 protected:
  struct Follower {
    ScreenView view;
    std::size_t read = 0;
  };
  std::map<ConnectionId, Follower> followers;
  rooms::RoomCode code{};
  std::mt19937 chooser{5};
  std::size_t bytesRead = 0;

  // Reads every screen's new messages and holds each view against the server's board.
  void Check() {
    const GameState& truth = GameOf(code).state;
    for (auto& [id, screen] : screens) {
      Follower& f = followers[id];
      for (; f.read < screen.received.size(); ++f.read) {
        bytesRead += screen.received[f.read].size();
        ASSERT_TRUE(f.view.Apply(screen.received[f.read])) << "screen " << id;
      }
      if (screen.closed || f.read == 0) continue;
      const GameState& seen = f.view.GameSeen().state;
      if (seen.settings.boardSize != truth.settings.boardSize) continue;  // not yet dealt for it
      for (int c = 0; c < truth.settings.boardSize; ++c) {
        for (int r = 0; r < truth.settings.boardSize; ++r) {
          ASSERT_EQ(FaceDown(seen.cellState[c][r]), FaceDown(truth.cellState[c][r])) << c << "," << r;
          if (truth.cellState[c][r] == CellState::HiddenUnseen) {
            ASSERT_FALSE(f.view.KnowsFace(c, r)) << "screen " << id << " knows a face never turned, at " << c << "," << r;
          }
          if (f.view.KnowsFace(c, r)) {
            ASSERT_EQ(seen.cellFace[c][r], truth.cellFace[c][r]);
          }
        }
      }
      ASSERT_EQ(seen.currentPlayer, truth.currentPlayer);
    }
  }

  // The seat's holder turns a face-down tile at random, the partner of the first one every
  // other time.
  void PickFor(Screen& by) {
    const GameState& s = GameOf(code).state;
    const int seat = s.currentPlayer;
    std::vector<std::pair<int, int>> down;
    for (int c = 0; c < s.settings.boardSize; ++c)
      for (int r = 0; r < s.settings.boardSize; ++r)
        if (FaceDown(s.cellState[c][r])) down.push_back({c, r});
    std::pair<int, int> cell = down[chooser() % down.size()];
    if (!s.firstPickPending && chooser() % 2) cell = PartnerOf(code, s.firstPickColumn, s.firstPickRow);
    Send(by, PickFrame(seat, cell.first, cell.second));
  }

  // Plays to the end: people by their screens, the computer when its time comes.
  void PlayToTheEnd(const std::map<int, Screen*>& holders) {
    for (int steps = 0; GameOf(code).state.phase != GamePhase::Over; ++steps) {
      ASSERT_LT(steps, 5000);
      const int seat = GameOf(code).state.currentPlayer;
      if (PlayedByComputer(GameOf(code), seat)) {
        const auto due = server.NextDue();
        ASSERT_TRUE(due);
        AdvanceTo(*due);
      } else {
        PickFor(*holders.at(seat));
      }
      Check();
    }
  }
};

TEST_F(SecrecyTest, PeopleAGuestWhoComesBackAndAWatcherLearnNoFaceBeforeItsTurn) {
  Screen& host = Open();
  Send(host, HostFrame(4, {{SeatKind::AtHost, "Ann"}, {SeatKind::Remote, ""}, {SeatKind::Remote, ""}}));
  code = HostedOf(host).code;
  Screen& bob = Open();
  Send(bob, JoinFrame(code, "Bob"));
  Screen& cy = Open();
  Send(cy, JoinFrame(code, "Cy"));
  Screen& watcher = Open();
  Send(watcher, WatchFrame(HostedOf(host).watchCode));
  Send(host, Frame(ClientKind::Start));
  Check();
  std::map<int, Screen*> holders{{0, &host}, {1, &bob}, {2, &cy}};
  for (int i = 0; i < 6 && GameOf(code).state.phase != GamePhase::Over; ++i) {
    PickFor(*holders.at(GameOf(code).state.currentPlayer));
    Check();
  }
  // Cy's page closes and opens again: the new page knows only what its snapshot shows.
  const rooms::Token token = JoinedToken(cy);
  Close(cy);
  Screen& cyAgain = Open();
  Send(cyAgain, RejoinFrame(code, token));
  holders[2] = &cyAgain;
  Check();
  PlayToTheEnd(holders);
  Send(host, Frame(ClientKind::Start));  // a second deal in the room
  Check();
  PlayToTheEnd(holders);
  EXPECT_GT(followers[watcher.id].view.facesLearned, 32);
  EXPECT_GT(bytesRead, 1000u);
}

TEST_F(SecrecyTest, ComputerSeatsOnEveryBoard) {
  for (int board : {6, 8}) {
    SCOPED_TRACE(board);
    Screen& host = Open();
    Send(host, HostFrame(board, {{SeatKind::AtHost, "Ann"}, {SeatKind::Computer, "Hal"}, {SeatKind::Remote, ""},
                                 {SeatKind::Computer, "Ida"}}, true, board == 6 ? 0 : 2));
    code = HostedOf(host).code;
    Screen& bob = Open();
    Send(bob, JoinFrame(code, "Bob"));
    Screen& watcher = Open();
    Send(watcher, WatchFrame(HostedOf(host).watchCode));
    Send(host, Frame(ClientKind::Start));
    Check();
    PlayToTheEnd({{0, &host}, {2, &bob}});
    EXPECT_EQ(GameOf(code).state.matchedPairs, board * board / 2);
  }
}

}  // namespace
}  // namespace server_test
