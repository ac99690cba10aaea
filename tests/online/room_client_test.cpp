// The program in a room of the real room server: its screen and another (the test's own
// WebSocket, RoomBot) play a whole game; the program shows every pick the room tells through
// the board's own sequences, moves only on its seats' turns, never holds the deal, and comes
// back into its seat by itself after the network breaks.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>

#include "base/shell_state.h"
#include "board/board_fixture.h"
#include "engine/game_state.h"
#include "online/room_bot.h"
#include "online/room_client.h"
#include "resources/resource_ids.h"
#include "score/score_geometry.h"
#include "score/score_paint.h"
#include "support/rooms_server.h"
#include "testing/headless.h"
#include "win/user.h"

namespace {

using boardtest::Cell;

constexpr int Side = 4;

// What every screen of the room has been shown: the faces turned up, and the pairs found.
struct Seen {
  std::map<std::pair<int, int>, int> faces;
  std::set<std::pair<int, int>> matched;

  void Note(const online::Turned& t) {
    faces[{t.column, t.row}] = t.face;
    if (t.pickKind == 2) {  // a pair: this tile and its partner
      for (const auto& [cell, face] : faces)
        if (face == t.face) matched.insert(cell);
    }
  }
  bool Free(std::pair<int, int> cell, std::pair<int, int> except) const {
    return !matched.count(cell) && cell != except;
  }
  // A player who remembers everything shown: a known pair, a partner, or a tile never shown.
  std::pair<int, int> Choose(bool firstPick, std::pair<int, int> first) const {
    const std::pair<int, int> none{-1, -1};
    for (const auto& [a, faceA] : faces) {
      if (!Free(a, none)) continue;
      for (const auto& [b, faceB] : faces) {
        if (a == b || faceA != faceB || !Free(b, none)) continue;
        if (firstPick) return a;
        if (a == first) return b;
      }
    }
    for (int c = 0; c < Side; ++c)
      for (int r = 0; r < Side; ++r)
        if (!faces.count({c, r}) && Free({c, r}, first)) return {c, r};
    for (int c = 0; c < Side; ++c)
      for (int r = 0; r < Side; ++r)
        if (Free({c, r}, first)) return {c, r};
    return none;
  }
};

class RoomClientTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ASSERT_TRUE(server.Running()) << server.Said();
  }
  void BootOnline(const std::string& name = "Alice") {
    WriteConfigFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=6\r\nNumPlayer=1\r\nPlayer1=" + name + "\r\n");
    Start();
    backend::SetConnectionServer(server.Address());
  }
  // Pumps as the program's loop would, waiting for the network in real time meanwhile.
  bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      Pump();
      if (done()) return true;
      win::headless::AwaitNetwork(20);
    }
    Pump();
    return done();
  }
  // What may still come settles: the frames the server sent with the last ones.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      win::headless::AwaitNetwork(20);
      Pump();
    }
  }
  bool ShowsFace(int column, int row, int face) const {
    return gameState.cellFace[column][row] == face && ShowsBitmapPart(Board(), column * boardtest::Tile,
                                                                       row * boardtest::Tile,
                                                                       drawingSet.faceBitmaps[face], 0, 0,
                                                                       boardtest::Tile, boardtest::Tile);
  }
  // The program's screen shows what the room said of a pick: the face up (a first tile or a
  // pair) or back down after the miss, and the turn where the room put it.
  void ExpectShown(const online::Turned& t) {
    const auto cellState = gameState.cellState[t.column][t.row];
    EXPECT_EQ(gameState.cellFace[t.column][t.row], t.face);
    if (t.pickKind == 3) {
      EXPECT_EQ(cellState, CellState::HiddenSeen);
    } else {
      EXPECT_TRUE(ShowsFace(t.column, t.row, t.face)) << "the face is not on the board at " << t.column << "," << t.row;
    }
    if (!t.gameOver) {
      EXPECT_EQ(gameState.currentPlayer, t.nextPlayer);
    }
    EXPECT_EQ(gameState.players[t.seat].lapses, t.lapses);
  }
  // Whoever has the turn picks: the program's seat by a click on its board, the bot's by its
  // own message. Returns the room's word on it.
  online::Turned PlayOnePick(roomstest::RoomBot& bot, unsigned programSeats, int botSeat, Seen& seen) {
    const int player = gameState.currentPlayer;
    const bool firstPick = gameState.firstPickPending != 0;
    const auto cell = seen.Choose(firstPick, {gameState.firstPickColumn, gameState.firstPickRow});
    if (programSeats & (1u << player)) {
      ClickCell(Cell{cell.first, cell.second});
    } else {
      EXPECT_EQ(player, botSeat);
      bot.Send(online::PickRequest(player, cell.first, cell.second));
    }
    const auto turned = bot.AwaitKind<online::Turned>();
    EXPECT_TRUE(turned) << "the room did not turn the pick of seat " << player;
    if (!turned) return {};
    EXPECT_EQ(turned->column, cell.first);
    EXPECT_EQ(turned->row, cell.second);
    seen.Note(*turned);
    PumpUntil([&] { return gameState.cellFace[turned->column][turned->row] == turned->face &&
                           (turned->gameOver ? gameState.phase == GamePhase::Over
                                             : gameState.currentPlayer == turned->nextPlayer); });
    Settle();
    return *turned;
  }

  roomstest::RoomsServer server{BEMAZE_ROOMS_SERVER};
};

// No face of a tile the room has not turned up is in the program: it cannot show one.
void ExpectNoHiddenFaceKnown(const Seen& seen) {
  for (int c = 0; c < Side; ++c)
    for (int r = 0; r < Side; ++r)
      if (!seen.faces.count({c, r})) {
        EXPECT_GE(gameState.cellFace[c][r], FaceCount) << c << "," << r;
      }
}

TEST_F(RoomClientTest, AHostAndAGuestPlayAWholeGameAsTheRoomTellsIt) {
  BootOnline("Alice");
  rooms::HostMessage host{4, 2, true, {{rooms::SeatKind::AtHost, "Alice"}, {rooms::SeatKind::Remote, ""}}};
  ASSERT_TRUE(HostRoom(host));
  ASSERT_TRUE(PumpUntil([] { return InRoom() && CurrentRoom().code[0] != 0; })) << CurrentRoom().trouble;
  EXPECT_EQ(gameState.settings.boardSize, 4) << "the room's board is shown";
  EXPECT_EQ(gameState.settings.playerCount, 2);

  roomstest::RoomBot bot(server.Port());
  ASSERT_TRUE(bot.Connected());
  rooms::RoomCode code{};
  std::copy_n(CurrentRoom().code, 6, code.begin());
  bot.Send(online::JoinRequest(code, "Bob"));
  const auto joined = bot.AwaitKind<online::Joined>();
  ASSERT_TRUE(joined);
  ASSERT_TRUE(PumpUntil([] { return CurrentRoom().seats.size() == 2 && CurrentRoom().seats[1].presence == rooms::Presence::Present; }));
  EXPECT_STREQ(gameState.settings.playerNames[1], "Bob");

  StartRoomGame();
  ASSERT_TRUE(bot.Await([](const roomstest::ServerMessage& m) {
    return std::holds_alternative<online::RoomView>(m) && std::get<online::RoomView>(m).started;
  }));
  ASSERT_TRUE(PumpUntil([] { return CurrentRoom().started && gameState.phase == GamePhase::Ready; }));
  Seen seen;
  ExpectNoHiddenFaceKnown(seen);

  bool triedOutOfTurn = false;
  int picks = 0;
  while (gameState.phase != GamePhase::Over && picks < 200) {
    // Once, on the guest's turn: the host's click turns nothing and sends nothing.
    if (!triedOutOfTurn && gameState.currentPlayer == 1 && gameState.firstPickPending) {
      triedOutOfTurn = true;
      const auto cell = seen.Choose(true, {-1, -1});
      const auto before = gameState.cellState[cell.first][cell.second];
      ClickCell(Cell{cell.first, cell.second});
      EXPECT_FALSE(bot.AwaitKind<online::Turned>(300)) << "a click out of turn was played";
      Settle();
      EXPECT_EQ(gameState.cellState[cell.first][cell.second], before);
    }
    const online::Turned turned = PlayOnePick(bot, 1u, joined->seat, seen);
    ExpectShown(turned);
    ExpectNoHiddenFaceKnown(seen);
    ++picks;
  }
  EXPECT_TRUE(triedOutOfTurn);
  EXPECT_EQ(gameState.phase, GamePhase::Over);
  EXPECT_EQ(gameState.players[0].pairs + gameState.players[1].pairs, 8);
  // No report box, no Hall of Fame: the main window is still the one that takes input.
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow()));
  EXPECT_EQ(win::GetActiveWindow(), MainWindow());
  EXPECT_FALSE(ConfigFileExists("BOARD4.HOF"));
}

TEST_F(RoomClientTest, AGuestJoinsWithItsNameAndComesBackByItselfAfterTheNetworkBreaks) {
  BootOnline("Carol");
  roomstest::RoomBot bot(server.Port());
  ASSERT_TRUE(bot.Connected());
  bot.Send(online::HostRequest({4, 1, false, {{rooms::SeatKind::AtHost, "Host"}, {rooms::SeatKind::Remote, ""}}}));
  const auto hosted = bot.AwaitKind<online::Hosted>();
  ASSERT_TRUE(hosted);
  std::string typed(hosted->code.begin(), hosted->code.end());
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto code = online::ParseRoomCode(typed.c_str());
  ASSERT_TRUE(code) << "a code in small letters is the same code";
  ASSERT_TRUE(JoinRoom(*code, gameState.settings.playerNames[0]));
  ASSERT_TRUE(PumpUntil([] { return InRoom() && CurrentRoom().ownSeats == 2u; })) << CurrentRoom().trouble;
  EXPECT_TRUE(bot.Await([](const roomstest::ServerMessage& m) {
    return std::holds_alternative<online::SeatChanged>(m) && std::string(std::get<online::SeatChanged>(m).view.name) == "Carol";
  })) << "the guest's name is its Preferences name";

  bot.Send(online::StartRequest());
  ASSERT_TRUE(PumpUntil([] { return CurrentRoom().started && gameState.phase == GamePhase::Ready; }));
  Seen seen;
  // The host's seat has the first turn: the guest's click turns nothing, sends nothing and
  // starts no clock here.
  ASSERT_EQ(gameState.currentPlayer, 0);
  ClickCell(Cell{0, 0});
  PressKey(win::VK_SPACE);
  EXPECT_FALSE(bot.AwaitKind<online::Turned>(300)) << "a click out of turn was played";
  Settle();
  EXPECT_EQ(gameState.cellState[0][0], CellState::HiddenUnseen);
  EXPECT_EQ(gameState.phase, GamePhase::Ready) << "a click out of turn started this screen's clock";
  // Three picks, so the board has a tile up or a pair.
  online::Turned last{};
  for (int i = 0; i < 3; ++i) last = PlayOnePick(bot, 2u, 0, seen);
  const GameState before = gameState;

  win::headless::BreakNetwork();
  EXPECT_TRUE(bot.Await([](const roomstest::ServerMessage& m) {
    return std::holds_alternative<online::SeatChanged>(m) &&
           std::get<online::SeatChanged>(m).view.presence == rooms::Presence::Away;
  })) << "the server did not see the guest go";
  ASSERT_TRUE(PumpUntil([] { return CurrentRoom().stage == RoomStatus::Stage::Reconnecting; }));
  // Its clicks do nothing while it is away, whoever's turn it is.
  AdvanceClock(1000);  // the first retry
  ASSERT_TRUE(PumpUntil([] { return CurrentRoom().stage == RoomStatus::Stage::InRoom; })) << CurrentRoom().trouble;
  EXPECT_TRUE(bot.Await([](const roomstest::ServerMessage& m) {
    return std::holds_alternative<online::SeatChanged>(m) &&
           std::get<online::SeatChanged>(m).view.presence == rooms::Presence::Present;
  }));
  Settle();
  for (int c = 0; c < Side; ++c)
    for (int r = 0; r < Side; ++r) {
      const bool up = before.cellState[c][r] == CellState::Matched || before.cellState[c][r] == CellState::OpenNew ||
                      before.cellState[c][r] == CellState::OpenSeen;
      EXPECT_EQ(gameState.cellState[c][r] == CellState::Matched || gameState.cellState[c][r] == CellState::OpenNew, up)
          << c << "," << r;
      if (up) {
        EXPECT_TRUE(ShowsFace(c, r, before.cellFace[c][r])) << c << "," << r;
      }
    }
  EXPECT_EQ(gameState.currentPlayer, before.currentPlayer);
  // And the game goes on.
  const online::Turned next = PlayOnePick(bot, 2u, 0, seen);
  ExpectShown(next);
}

// The pixels of a player's name cell in the score panel, as the desktop shows them.
std::vector<std::uint32_t> NameCellPixels(win::HWND panel, int player) {
  const win::RECT cell = NameCellRect(player);
  std::vector<std::uint32_t> pixels;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x) pixels.push_back(win::headless::ClientPixel(panel, x, y));
  return pixels;
}

// The cell as it would look with `text` for a name: the note is drawn as a name is.
std::vector<std::uint32_t> NameCellShowing(win::HWND panel, int player, const char* text) {
  static std::string shown;
  shown = text;
  SetSeatNotes([](int, char* out, int size) {
    shown.copy(out, static_cast<std::size_t>(size) - 1);
    out[std::min<std::size_t>(shown.size(), static_cast<std::size_t>(size) - 1)] = 0;
    return true;
  });
  const win::RECT cell = NameCellRect(player);
  win::InvalidateRect(panel, &cell, win::FALSE);
  win::UpdateWindow(panel);
  return NameCellPixels(panel, player);
}

TEST_F(RoomClientTest, ASeatWhosePlayerIsAwayShowsTheSecondsItIsHeld) {
  BootOnline("Alice");
  ASSERT_TRUE(HostRoom({4, 1, false, {{rooms::SeatKind::AtHost, "Alice"}, {rooms::SeatKind::Remote, ""}}}));
  ASSERT_TRUE(PumpUntil([] { return InRoom() && CurrentRoom().code[0] != 0; }));
  rooms::RoomCode code{};
  std::copy_n(CurrentRoom().code, 6, code.begin());
  {
    roomstest::RoomBot bot(server.Port());
    bot.Send(online::JoinRequest(code, "Bob"));
    ASSERT_TRUE(bot.AwaitKind<online::Joined>());
    StartRoomGame();
    ASSERT_TRUE(PumpUntil([] { return CurrentRoom().started && gameState.phase == GamePhase::Ready; }));
  }  // the guest's page closes
  ASSERT_TRUE(PumpUntil([] { return CurrentRoom().seats[1].presence == rooms::Presence::Away; }));
  const int held = CurrentRoom().seats[1].holdSecondsLeft;
  EXPECT_GE(held, 119);
  EXPECT_LE(held, 120);
  Pump();
  const auto away = NameCellPixels(Panel(), 1);
  AdvanceClock(3000);
  const auto later = NameCellPixels(Panel(), 1);
  const auto name = NameCellPixels(Panel(), 0);

  const std::string first = "away " + std::to_string(held) + " s";
  const std::string second = "away " + std::to_string(held - 3) + " s";
  EXPECT_EQ(away, NameCellShowing(Panel(), 1, first.c_str())) << "the cell does not read " << first;
  EXPECT_EQ(later, NameCellShowing(Panel(), 1, second.c_str())) << "the cell does not read " << second;
  EXPECT_EQ(name, NameCellShowing(Panel(), 0, "Alice")) << "a seat that is here shows its name";
  SetSeatNotes(nullptr);
}

// A watcher sees the room without a seat; the host switches watching off and the watcher is
// sent away, and its code then opens nothing.
TEST_F(RoomClientTest, TheHostSwitchesWatchingOffAndTheWatcherIsSentAway) {
  BootOnline("Alice");
  ASSERT_TRUE(HostRoom({4, 1, true, {{rooms::SeatKind::AtHost, "Alice"}, {rooms::SeatKind::Computer, "Cleo"}}}));
  ASSERT_TRUE(PumpUntil([] { return InRoom() && CurrentRoom().watchCode[0] != 0; }));
  rooms::RoomCode watchCode{};
  std::copy_n(CurrentRoom().watchCode, 6, watchCode.begin());
  roomstest::RoomBot watcher(server.Port());
  watcher.Send(online::WatchRequest(watchCode));
  const auto room = watcher.AwaitKind<online::RoomView>();
  ASSERT_TRUE(room);
  EXPECT_EQ(room->role, rooms::ScreenRole::Watcher);
  EXPECT_EQ(room->ownSeats, 0u);

  SetRoomWatching(false);
  Pump();
  const auto closed = watcher.AwaitKind<online::RoomClosed>();
  ASSERT_TRUE(closed) << "the watcher was not sent away";
  EXPECT_EQ(closed->reason, rooms::CloseReason::WatchingOff);
  roomstest::RoomBot late(server.Port());
  late.Send(online::WatchRequest(watchCode));
  const auto refused = late.AwaitKind<online::RefusedRequest>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->reason, rooms::RefusalReason::WatchingOff);
}

// A room this screen is sent away from (here a watcher, when the host switches watching off)
// leaves the board: the player's own game is back, and the dialog has the reason.
TEST_F(RoomClientTest, ARoomThatSendsTheScreenAwayGivesThePlayerTheirOwnGameBack) {
  BootOnline("Carol");
  roomstest::RoomBot host(server.Port());
  host.Send(online::HostRequest({4, 1, true, {{rooms::SeatKind::AtHost, "Host"}, {rooms::SeatKind::Computer, "Cleo"}}}));
  const auto hosted = host.AwaitKind<online::Hosted>();
  ASSERT_TRUE(hosted);
  ASSERT_TRUE(WatchRoom(hosted->watchCode));
  ASSERT_TRUE(PumpUntil([] { return InRoom() && gameState.settings.boardSize == 4; }));
  host.Send(online::SetWatchingRequest(false));
  ASSERT_TRUE(PumpUntil([] { return !InRoom(); })) << "still showing a room it was sent away from";
  EXPECT_STREQ(CurrentRoom().trouble, "The host has switched watching off.");
  EXPECT_EQ(gameState.settings.boardSize, 6) << "the player's own board";
  EXPECT_STREQ(gameState.settings.playerNames[0], "Carol");
  EXPECT_EQ(gameState.settings.playerCount, 1);
  Command(NewGameCommand);
  EXPECT_EQ(gameState.phase, GamePhase::Ready) << "F2 deals the player's own game again";
}

}  // namespace

