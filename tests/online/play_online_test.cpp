// Game > Play Online... against the real room server: the host's choices go into the room, the
// code and the link are shown with who has come, Start deals once the seats are filled and the
// dialog gives way to the board; a code is joined in either case, and a link goes straight in.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/shell_state.h"
#include "engine/game_state.h"
#include "online/room_bot.h"
#include "online/room_client.h"
#include "resources/resource_ids.h"
#include "server/room_server.h"
#include "support/program_fixture.h"
#include "support/rooms_server.h"
#include "testing/headless.h"
#include "win/dialog.h"
#include "win/user.h"

namespace {

using namespace win;

class PlayOnlineTest : public programtest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(server.Running()) << server.Said();
    WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=6\r\nNumPlayer=3\r\nPlayer1=Alice\r\n"
                                  "Player2=Bob\r\nPlayer3=Cleo\r\nComputer3=1\r\n");
    Start();
    backend::SetConnectionServer(server.Address());
  }
  using Steps = std::vector<std::function<void()>>;
  // A modal step may not pump: these let the network's news into the queue, a short wait each,
  // for the dialog's loop to handle between them, until `done` holds (five real seconds at
  // most; the rest then pass at once).
  static Steps Until(std::function<bool()> done) {
    return Steps(250, [done] {
      if (!done()) headless::AwaitNetwork(20);
    });
  }
  static Steps InOrder(std::initializer_list<Steps> parts) {
    Steps all;
    for (const Steps& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
  std::string Status() const {
    char text[512] = "";
    GetDlgItemText(ActiveWindow(), OnlineStatusText, text, sizeof text);
    return text;
  }
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 250 && !done(); ++i) {
      Pump();
      headless::AwaitNetwork(20);
    }
    Pump();
    return done();
  }

  roomstest::RoomsServer server{BEMAZE_ROOMS_SERVER};
};

TEST_F(PlayOnlineTest, TheHostsChoicesMakeTheRoomAndStartDealsItOnceItsSeatsAreFilled) {
  roomstest::RoomBot bot(server.Port());
  ASSERT_TRUE(bot.Connected());
  std::string status, link, statusJoined;
  bool startBefore = true, startAfter = false, watchingShown = false;
  WhileModal(InOrder({
      {[&] {
        // As Preferences and Computer Players have it: 6x6, three seats, the third the
        // computer's; the second is a person elsewhere. On a 4x4 board this time.
        EXPECT_EQ(IsDlgButtonChecked(ActiveWindow(), FirstOnlineBoardButton + 1), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(ActiveWindow(), FirstOnlineSeatCountButton + 2), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(ActiveWindow(), FirstOnlineSeatKindButton + 3 * 2 + 2), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(ActiveWindow(), FirstOnlineSeatKindButton + 3 * 1 + 0), BST_CHECKED);
        ClickItem(ActiveWindow(), FirstOnlineBoardButton);
      },
      [&] { ClickItem(ActiveWindow(), OnlineHostButton); }},
      Until([] { return CurrentRoom().stage == RoomStatus::Stage::InRoom; }),
      {[&] {
        status = Status();
        startBefore = IsWindowEnabled(GetDlgItem(ActiveWindow(), OnlineStartButton));
        watchingShown = status.find("?watch=" + std::string(CurrentRoom().watchCode)) != std::string::npos;
        rooms::RoomCode code{};
        std::copy_n(CurrentRoom().code, 6, code.begin());
        bot.Send(online::JoinRequest(code, "Dora"));
        bot.AwaitKind<online::Joined>();
      }},
      Until([] { return CurrentRoom().seats.size() == 3 && CurrentRoom().seats[1].presence == rooms::Presence::Present; }),
      {[&] {
        statusJoined = Status();
        startAfter = IsWindowEnabled(GetDlgItem(ActiveWindow(), OnlineStartButton));
        ClickItem(ActiveWindow(), OnlineStartButton);
      }},
      Until([] { return CurrentRoom().started; }),
  }));
  Command(PlayOnlineCommand);
  ASSERT_TRUE(PumpUntil([] { return CurrentRoom().started && gameState.phase == GamePhase::Ready; }));
  EXPECT_EQ(ActiveWindow(), MainWindow()) << "the dialog gave way to the board";
  const std::string code = CurrentRoom().code;
  ASSERT_EQ(code.size(), 6u);
  EXPECT_NE(status.find("Room code " + code), std::string::npos) << status;
  EXPECT_NE(status.find("http://" + server.Address() + "/?room=" + code), std::string::npos) << status;
  EXPECT_TRUE(watchingShown) << status;
  EXPECT_FALSE(startBefore) << "Start with a seat free";
  EXPECT_NE(statusJoined.find("Alice, Dora, Cleo (computer)"), std::string::npos) << statusJoined;
  EXPECT_TRUE(startAfter);
  EXPECT_EQ(gameState.settings.boardSize, 4);
  EXPECT_EQ(gameState.settings.playerCount, 3);
  EXPECT_STREQ(gameState.settings.playerNames[1], "Dora");
  // What is saved stays the player's own: 6x6, three players, Bob.
  ASSERT_TRUE(Close() == 0);
  EXPECT_NE(ReadConfigFile("Bemaze.ini").find("BoardSize=6"), std::string::npos);
  EXPECT_EQ(ReadConfigFile("Bemaze.ini").find("Dora"), std::string::npos);
}

// The fixture's Preferences: three players, Alice, Bob and Cleo.
TEST_F(PlayOnlineTest, SeatRowsAreNamedAsPreferencesAndOnlyTheChosenSeatsAreEnabled) {
  std::vector<std::string> labels;
  std::vector<std::vector<bool>> enabledAt;  // per seat count seen: each row's label and buttons
  int afterSecondRow = 0, afterSixthRow = 0;  // the ids the focus went to
  auto rowsEnabled = [&] {
    std::vector<bool> rows;
    for (int seat = 0; seat < MaxPlayers; ++seat) {
      bool all = IsWindowEnabled(GetDlgItem(ActiveWindow(), FirstOnlineSeatLabel + seat)) != FALSE;
      bool any = all;
      for (int kind = 0; kind < 3; ++kind) {
        const bool on = IsWindowEnabled(GetDlgItem(ActiveWindow(), FirstOnlineSeatKindButton + 3 * seat + kind)) != FALSE;
        all = all && on;
        any = any || on;
      }
      EXPECT_EQ(all, any) << "row " << seat + 1 << " is enabled or greyed as a whole";
      rows.push_back(all);
    }
    enabledAt.push_back(rows);
  };
  // Tab from a row's first button; the next step notes where the focus went.
  auto tabFrom = [&](int seat, int& focusId) -> Steps {
    return {[&, seat] {
              SetFocus(GetDlgItem(ActiveWindow(), FirstOnlineSeatKindButton + 3 * seat));
              PressKey(VK_TAB);
            },
            [&] { focusId = GetDlgCtrlID(GetFocus()); }};
  };
  // A click on a number of seats; the next step notes the rows.
  auto clickCount = [&](int count) -> Steps {
    return {[&, count] { ClickItem(ActiveWindow(), FirstOnlineSeatCountButton + count - 1); }, rowsEnabled};
  };
  WhileModal(InOrder({
      {[&] {
        char text[32];
        for (int seat = 0; seat < MaxPlayers; ++seat) {
          GetDlgItemText(ActiveWindow(), FirstOnlineSeatLabel + seat, text, sizeof text);
          labels.emplace_back(text);
        }
        rowsEnabled();
      }},
      clickCount(5),
      clickCount(2),
      tabFrom(1, afterSecondRow),
      clickCount(6),
      tabFrom(4, afterSixthRow),
      {[&] { PressKey(VK_ESCAPE); }},
  }));
  Command(PlayOnlineCommand);
  EXPECT_EQ(labels, (std::vector<std::string>{"Alice", "Bob", "Cleo", "Player4", "Player5", "Player6"}))
      << "the names Preferences gives seats it was told none for";
  using Rows = std::vector<bool>;
  ASSERT_EQ(enabledAt.size(), 4u);
  EXPECT_EQ(enabledAt[0], (Rows{true, true, true, false, false, false})) << "three seats, as Preferences has";
  EXPECT_EQ(enabledAt[1], (Rows{true, true, true, true, true, false}));
  EXPECT_EQ(enabledAt[2], (Rows{true, true, false, false, false, false}));
  EXPECT_EQ(enabledAt[3], (Rows{true, true, true, true, true, true}));
  EXPECT_EQ(afterSecondRow, OnlineWatchingCheck) << "the greyed rows are passed over";
  EXPECT_GE(afterSixthRow, FirstOnlineSeatKindButton + 3 * 5) << "the sixth row, enabled again";
  EXPECT_LE(afterSixthRow, FirstOnlineSeatKindButton + 3 * 5 + 2);
}

TEST_F(PlayOnlineTest, ACodeIsJoinedInEitherCaseAndALinkGoesStraightIn) {
  roomstest::RoomBot host(server.Port());
  ASSERT_TRUE(host.Connected());
  host.Send(online::HostRequest({4, 1, true, {{rooms::SeatKind::AtHost, "Host"}, {rooms::SeatKind::Remote, ""},
                                              {rooms::SeatKind::Remote, ""}}}));
  const auto hosted = host.AwaitKind<online::Hosted>();
  ASSERT_TRUE(hosted);
  std::string lower(hosted->code.begin(), hosted->code.end());
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string refusedBadCode, joined;
  WhileModal(InOrder({
      {[&] { Type("abc"); }, [&] { ClickItem(ActiveWindow(), OnlineJoinButton); },
       [&] {
         refusedBadCode = Status();
         SetDlgItemText(ActiveWindow(), OnlineCodeField, lower.c_str());
         ClickItem(ActiveWindow(), OnlineJoinButton);
       }},
      Until([] { return CurrentRoom().stage == RoomStatus::Stage::InRoom; }),
      {[&] {
        joined = Status();
        PressKey(VK_ESCAPE);
      }},
  }));
  Command(PlayOnlineCommand);
  EXPECT_EQ(refusedBadCode, "A room's code is 6 letters and digits.");
  EXPECT_NE(joined.find("Waiting for the host to start."), std::string::npos) << joined;
  EXPECT_TRUE(InRoom());
  EXPECT_EQ(CurrentRoom().ownSeats, 2u) << "the first free seat";
  EXPECT_TRUE(host.Await([](const roomstest::ServerMessage& m) {
    return std::holds_alternative<online::SeatChanged>(m) && std::string(std::get<online::SeatChanged>(m).view.name) == "Alice";
  })) << "the guest's name is its Preferences name";

  // Another screen opened from the link: straight into the room, in the next free seat.
  ForgetRoom();
  EXPECT_TRUE(EnterRoomOfCommandLine(("room=" + std::string(hosted->code.begin(), hosted->code.end())).c_str()));
  ASSERT_TRUE(PumpUntil([] { return InRoom(); }));
  EXPECT_EQ(CurrentRoom().ownSeats, 2u) << "the kept token took the same seat back";
  EXPECT_FALSE(EnterRoomOfCommandLine("room=ABC"));
  EXPECT_FALSE(EnterRoomOfCommandLine("inputtrace=1"));
}

// A link that leads nowhere is told in a message box over the board, with the dialog's words.
TEST_F(PlayOnlineTest, ALinksRefusedRoomIsToldInAMessageBox) {
  roomstest::RoomBot host(server.Port()), guest(server.Port());
  ASSERT_TRUE(host.Connected() && guest.Connected());
  host.Send(online::HostRequest({4, 1, true, {{rooms::SeatKind::AtHost, "Host"}, {rooms::SeatKind::Remote, ""}}}));
  const auto hosted = host.AwaitKind<online::Hosted>();
  ASSERT_TRUE(hosted);
  guest.Send(online::JoinRequest(hosted->code, "Dora"));
  ASSERT_TRUE(guest.AwaitKind<online::Joined>());
  const std::string full(hosted->code.begin(), hosted->code.end());

  auto told = [&](const std::string& link) {
    std::string caption;
    std::vector<std::string> texts;
    bool overBoard = false;
    WhileModal({[&] {
      char text[64] = "";
      GetWindowText(ActiveWindow(), text, sizeof text);
      caption = text;
      texts = ItemTexts(ActiveWindow());
      overBoard = GetParent(ActiveWindow()) == MainWindow();
      PressKey(VK_RETURN);
    }});
    EXPECT_TRUE(EnterRoomOfCommandLine(link.c_str())) << link;
    EXPECT_TRUE(PumpUntil([&] { return !caption.empty(); })) << link << ": no message box";
    EXPECT_EQ(caption, "Play Online") << link;
    EXPECT_TRUE(overBoard) << link;
    EXPECT_FALSE(InRoom()) << link;
    for (const std::string& text : texts)
      if (text.find('.') != std::string::npos) return text;
    return std::string();
  };
  struct Case {
    std::string link, text;
  };
  const Case cases[] = {
      {"room=" + full, "Every seat of that room is taken."},
      {"room=ZZZZZZ", "No room has that code."},
      {"watch=ZZZZZZ&room=" + full, "No room has that code."},
  };
  for (const Case& c : cases) EXPECT_EQ(told(c.link), c.text) << c.link;

  // Codes tried from this address until the server stops answering them.
  roomstest::RoomBot guesser(server.Port());
  ASSERT_TRUE(guesser.Connected());
  for (int tried = 2; tried < rooms::MaxFailedJoins; ++tried) {
    guesser.Send(online::JoinRequest(rooms::RoomCode{'Y', 'Y', 'Y', 'Y', 'Y', 'Y'}, "Eve"));
    ASSERT_TRUE(guesser.AwaitKind<online::RefusedRequest>());
  }
  EXPECT_EQ(told("room=" + full), "Too many codes were tried. Wait a minute.");
}

}  // namespace
