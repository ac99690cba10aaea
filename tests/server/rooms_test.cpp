/*
 * Plays host, guests and watchers against a room server held in the test itself: frames go in
 * through Send, and the replies gather in a Screen's received list. Checks look both at those
 * replies, often byte by byte, and at the server's own game state for the room. Tests move time on
 * with Advance, so seat holds, computer moves and the game clock are checked at exact
 * milliseconds. Order matters: a room must be hosted and its codes kept before guests can join or
 * its state can be read, and picks are accepted only after Start.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/computer_player.h"
#include "server/room_code.h"
#include "screen_view.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using rooms::ClientKind;
using rooms::Presence;
using rooms::RefusalReason;
using rooms::SeatKind;
using rooms::ServerKind;

// A 4 x 4 room: seat 0 at the host's screen, seats 1 and 2 for two guests.
class RoomTest : public ServerTest {
 protected:
  // Null until OpenRoom or the test sets them. A screen stays readable after its connection
  // closes, so tests still look at its closed flag and the messages it received.
  Screen* host = nullptr;
  Screen* guest1 = nullptr;
  Screen* guest2 = nullptr;
  Hosted room{};

  // Guests get Remote seats in the order they join, so Bob must join before Cy for guest1 to hold
  // seat 1 and guest2 seat 2. With start false the room stays in the lobby. A second call in one
  // test hosts a fresh room and points the members at its screens.
  void OpenRoom(bool start = true) {
    host = &Open();
    Send(*host, HostFrame(4, {{SeatKind::AtHost, "Ann"}, {SeatKind::Remote, ""}, {SeatKind::Remote, ""}}));
    room = HostedOf(*host);
    guest1 = &Open("127.0.0.2");
    Send(*guest1, JoinFrame(room.code, "Bob"));
    guest2 = &Open("127.0.0.3");
    Send(*guest2, JoinFrame(room.code, "Cy"));
    if (start) Send(*host, Frame(ClientKind::Start));
  }
  // Looks the game up by room.code, so a test that hosts its own room must fill room first. The
  // result is a reference to the live state; copy it to compare before and after.
  const GameState& State() const { return GameOf(room.code).state; }
  // The presence a seat's last Seat message gave the screen.
  static Presence SeatPresence(const Screen& screen, int seat, int* secondsLeft = nullptr) {
    // Searches from the newest message back, since older Seat messages for the same seat are out
    // of date. Byte 1 is the seat, byte 3 the presence, and bytes 4 and 5 the seconds left, low
    // byte first: 120 arrives as 120, 0.
    for (auto it = screen.received.rbegin(); it != screen.received.rend(); ++it) {
      if (KindOf(*it) != ServerKind::Seat || (*it)[1] != seat) continue;
      if (secondsLeft) *secondsLeft = (*it)[4] | ((*it)[5] << 8);
      return static_cast<Presence>((*it)[3]);
    }
    // With no Seat message for that seat the answer is Free too, and secondsLeft keeps the value
    // the caller gave it.
    return Presence::Free;
  }
  // The current player turns up a pair (true) or a miss, by whoever holds the seat.
  void PlayTurn(Screen& by, bool pair) {
    // The frames name the seat whose turn it is, so by must be the screen that holds it, or the
    // server refuses both picks.
    const int seat = State().currentPlayer;
    int column = 0, row = 0;
    // Takes the first face-down tile, going down each column in turn: (0, 0), (0, 1) and so on to
    // (3, 3). At least one tile must still be face down, as the search has no other end. On a
    // fresh board the first pick is therefore (0, 0), which several tests rely on.
    while (State().cellState[column][row] != CellState::HiddenUnseen && State().cellState[column][row] != CellState::HiddenSeen)
      if (++row == 4) row = 0, ++column;
    const auto second = pair ? PartnerOf(room.code, column, row) : NonPartnerOf(room.code, column, row);
    Send(by, PickFrame(seat, column, row));
    Send(by, PickFrame(seat, second.first, second.second));
  }
};

TEST_F(RoomTest, HostGetsACodeAndGuestsTakeTheRemoteSeatsInTurn) {
  OpenRoom(false);
  for (char symbol : room.code) EXPECT_NE(std::string(rooms::CodeAlphabet).find(symbol), std::string::npos);
  EXPECT_NE(room.code, room.watchCode);
  EXPECT_EQ(Last(*guest1, ServerKind::Joined)->at(1), 1);
  EXPECT_EQ(Last(*guest2, ServerKind::Joined)->at(1), 2);
  EXPECT_NE(JoinedToken(*guest1), JoinedToken(*guest2));
  EXPECT_NE(JoinedToken(*guest1), room.token);
  EXPECT_EQ(SeatPresence(*host, 2), Presence::Present) << "the host sees who came";

  Screen& late = Open("127.0.0.4");
  Send(late, JoinFrame(room.code, "Di"));
  EXPECT_EQ(LastRefusal(late), RefusalReason::RoomFull);

  // The room is full by now, so the refusal can only be about who asks: a guest may not start the
  // game.
  Send(*guest1, Frame(ClientKind::Start));
  EXPECT_EQ(LastRefusal(*guest1), RefusalReason::NotHost);
  Send(*host, Frame(ClientKind::Start));
  EXPECT_EQ(State().phase, GamePhase::Ready);
  EXPECT_EQ(std::string(State().settings.playerNames[1]), "Bob");
  for (Screen* s : {host, guest1, guest2}) EXPECT_EQ(KindOf(s->received.back()), ServerKind::Room);
}

TEST_F(RoomTest, TheCodeIsTypedInEitherCase) {
  host = &Open();
  Send(*host, HostFrame(4, {{SeatKind::AtHost, "Ann"}, {SeatKind::Remote, ""}}));
  rooms::RoomCode lower = HostedOf(*host).code;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and char may be signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Screen& guest = Open();
  Send(guest, JoinFrame(lower, "Bob"));
  EXPECT_TRUE(Last(guest, ServerKind::Joined));
}

TEST_F(RoomTest, TheLobbyStartsOnlyWhenEverySeatIsFilledAndALeaverFreesTheSeat) {
  host = &Open();
  Send(*host, HostFrame(4, {{SeatKind::AtHost, "Ann"}, {SeatKind::Remote, ""}}));
  room = HostedOf(*host);
  Send(*host, Frame(ClientKind::Start));
  EXPECT_EQ(LastRefusal(*host), RefusalReason::SeatsNotFilled);
  Screen& bob = Open();
  Send(bob, JoinFrame(room.code, "Bob"));
  // Bob leaves in the lobby, where a seat is freed at once. After the start the same departure
  // would hold the seat, and the token would bring him back.
  const rooms::Token bobsToken = JoinedToken(bob);
  Close(bob);
  EXPECT_EQ(SeatPresence(*host, 1), Presence::Free);
  Screen& again = Open();
  Send(again, RejoinFrame(room.code, bobsToken));
  EXPECT_EQ(LastRefusal(again), RefusalReason::NoSuchRoom) << "the token of a seat left before the game";
  Screen& cy = Open("127.0.0.9");
  Send(cy, JoinFrame(room.code, ""));
  Send(*host, Frame(ClientKind::Start));
  // The default counts from one: index 1 gives "Player2".
  EXPECT_EQ(std::string(State().settings.playerNames[1]), "Player2") << "an empty name is the seat's default";
}

// Every message a seat's player may send at the wrong moment, refused with the reason, and the
// game unchanged.
TEST_F(RoomTest, PicksAndPassesOutOfTheirPlaceAreRefused) {
  OpenRoom(false);
  Send(*host, PickFrame(0, 0, 0));
  EXPECT_EQ(LastRefusal(*host), RefusalReason::GameNotInPlay);
  Send(*host, Frame(ClientKind::Start));
  Send(*host, PickFrame(0, 0, 0));  // seat 0 turns (0, 0) up
  const GameState before = State();
  // The cases show the order of the checks. Guest1 picking for seat 2 gets NotYourSeat although
  // seat 2 is not in turn either, so ownership comes before turn. Columns and rows run from 0 to
  // 3, so column 4 and row 200 lie off the board and get the same answer as the tile already up.
  struct Case {
    Screen** from;
    Bytes frame;
    RefusalReason reason;
  } cases[] = {
      {&guest1, PickFrame(1, 1, 1), RefusalReason::NotYourTurn},
      {&guest1, PickFrame(0, 1, 1), RefusalReason::NotYourSeat},
      {&guest1, PickFrame(2, 1, 1), RefusalReason::NotYourSeat},
      {&host, PickFrame(1, 1, 1), RefusalReason::NotYourSeat},
      {&host, PickFrame(0, 0, 0), RefusalReason::CellNotFaceDown},
      {&host, PickFrame(0, 4, 0), RefusalReason::CellNotFaceDown},
      {&host, PickFrame(0, 0, 200), RefusalReason::CellNotFaceDown},
      {&host, PickFrame(9, 0, 1), RefusalReason::NotYourSeat},
      {&guest2, Frame(ClientKind::Pass, {2}), RefusalReason::NotYourTurn},
      {&host, Frame(ClientKind::Start), RefusalReason::GameInPlay},
      {&host, Frame(ClientKind::SettleHold, {1, 0}), RefusalReason::NoHoldToSettle},
      {&guest1, Frame(ClientKind::SetWatching, {0}), RefusalReason::NotHost},
      {&guest1, JoinFrame(room.code, "Bob"), RefusalReason::AlreadyInRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.frame[0]));
    Send(**c.from, c.frame);
    EXPECT_EQ(LastRefusal(**c.from), c.reason);
    EXPECT_FALSE((*c.from)->closed);
  }
  // Comparing the raw bytes covers the whole state, so a refused frame that changed some field not
  // named here would still be noticed.
  EXPECT_EQ(std::memcmp(&before, &State(), sizeof before), 0);

  // Tile (0, 0) is still up from before the cases, so one more pick that doesn't match it finishes
  // seat 0's turn.
  const auto partner = NonPartnerOf(room.code, 0, 0);
  Send(*host, PickFrame(0, partner.first, partner.second));  // a miss: seat 1's turn
  Send(*guest1, Frame(ClientKind::Pass, {1}));
  EXPECT_EQ(LastRefusal(*guest1), RefusalReason::NoPassNow) << "no pass before the turn's first tile";
}

TEST_F(RoomTest, AWholeGameReachesEveryScreenAlike) {
  OpenRoom();
  Screen& watcher = Open("127.0.0.7");
  // The watcher comes in before the first pick, so its list of plays can be compared with the
  // host's from the start.
  Send(watcher, WatchFrame(room.watchCode));
  Screen* byseat[] = {host, guest1, guest2};
  PlayTurn(*byseat[State().currentPlayer], false);
  // Seat 0's miss began at (0, 0), and that tile is face down again, so seat 1 can turn it.
  // Passing is allowed now that the turn has its first tile, and it moves the turn to seat 2. A
  // found pair keeps the turn, so seat 2 then clears the board alone.
  Send(*byseat[1], PickFrame(1, 0, 0));
  Send(*byseat[1], Frame(ClientKind::Pass, {1}));
  EXPECT_EQ(State().currentPlayer, 2);
  while (State().phase != GamePhase::Over) PlayTurn(*byseat[State().currentPlayer], true);
  EXPECT_EQ(State().players[2].pairs, 8) << "seat 2 found every pair";
  EXPECT_EQ(State().currentPlayer, -1);

  // Keeps only the messages about play, because Joined, Room and Seat messages differ from screen
  // to screen.
  const auto plays = [](const Screen& s) {
    std::vector<Bytes> out;
    for (const Bytes& m : s.received)
      if (KindOf(m) == ServerKind::Turned || KindOf(m) == ServerKind::Passed) out.push_back(m);
    return out;
  };
  // Two picks for seat 0's miss, one pick and one pass by seat 1, then 8 pairs of two picks each:
  // 20 messages.
  EXPECT_EQ(plays(*host).size(), 2u + 1u + 1u + 16u);
  for (const Screen* s : {guest1, guest2, &watcher}) EXPECT_EQ(plays(*s), plays(*host));
  EXPECT_EQ(Last(*host, ServerKind::Turned)->at(7), 1) << "the last pick ends the game";

  Send(*host, Frame(ClientKind::Start));  // another game in the same room
  EXPECT_EQ(State().phase, GamePhase::Ready);
  EXPECT_EQ(State().players[2].pairs, 0);
}

TEST_F(RoomTest, AnAbsentPlayersSeatIsHeldAndTheGameWaitsForThem) {
  OpenRoom();
  PlayTurn(*host, false);  // seat 1's turn
  const rooms::Token token = JoinedToken(*guest1);
  Close(*guest1);
  int left = 0;
  EXPECT_EQ(SeatPresence(*host, 1, &left), Presence::Away);
  EXPECT_EQ(left, 120);
  Send(*guest2, PickFrame(1, 0, 0));
  EXPECT_EQ(LastRefusal(*guest2), RefusalReason::NotYourSeat);
  // One second short of the 120-second hold.
  Advance(119'000);
  EXPECT_EQ(State().currentPlayer, 1) << "the game waits";
  EXPECT_EQ(SeatPresence(*host, 1), Presence::Away);

  Screen& back = Open("127.0.0.2");
  Send(back, RejoinFrame(room.code, token));
  EXPECT_EQ(SeatPresence(*host, 1), Presence::Present);
  const Bytes snapshot = Last(back, ServerKind::Room).value();
  EXPECT_EQ(snapshot[1], 1) << "a guest";
  // Byte 2 is a set of bits, one for each seat held, so seat 1 alone gives 2.
  EXPECT_EQ(snapshot[2], 1 << 1) << "seat 1 is theirs again";
  EXPECT_EQ(snapshot[8], 1) << "seat 1 has the turn";
  // Now 129 seconds after the connection closed, past the point where the hold would have ended
  // had the return not cancelled it.
  Advance(10'000);
  EXPECT_EQ(SeatPresence(*host, 1), Presence::Present) << "no hold left to end";
  PlayTurn(back, true);
  EXPECT_EQ(State().players[1].pairs, 1);
}

TEST_F(RoomTest, AfterTheHoldTheHostGivesTheSeatToTheComputerOrPassesItOver) {
  for (const rooms::HoldChoice choice : {rooms::HoldChoice::ComputerTakesSeat, rooms::HoldChoice::PassOver}) {
    SCOPED_TRACE(static_cast<int>(choice));
    OpenRoom();
    PlayTurn(*host, false);  // seat 1's turn
    const rooms::Token token = JoinedToken(*guest1);
    Close(*guest1);
    Advance(120'000);
    EXPECT_EQ(SeatPresence(*host, 1), Presence::HoldEnded);
    EXPECT_EQ(State().currentPlayer, 1) << "the game still waits, for the host's choice";
    // The frame carries the seat and then the choice. Only the host may settle a hold, even when
    // the guest asking is in the same game.
    Send(*guest2, Frame(ClientKind::SettleHold, {1, static_cast<int>(choice)}));
    EXPECT_EQ(LastRefusal(*guest2), RefusalReason::NotHost);
    Send(*host, Frame(ClientKind::SettleHold, {1, static_cast<int>(choice)}));

    if (choice == rooms::HoldChoice::ComputerTakesSeat) {
      EXPECT_TRUE(PlayedByComputer(GameOf(room.code), 1));
      // The first tile comes exactly 800 ms after the computer takes the seat: nothing at 799,
      // then the pick one millisecond later.
      Advance(799);
      EXPECT_EQ(State().firstPickPending, 1) << "the computer waits as at home before its first tile";
      Advance(1);
      EXPECT_EQ(State().firstPickPending, 0);
      // The second tile follows 1100 ms after the first. Pair or miss, a new turn then begins, so
      // firstPickPending is set again and the check doesn't depend on what the computer found.
      Advance(1100);
      EXPECT_TRUE(State().firstPickPending) << "and its second";
    } else {
      EXPECT_EQ(SeatPresence(*host, 1), Presence::PassedOver);
      EXPECT_EQ(State().currentPlayer, 2);
      EXPECT_EQ(Last(*host, ServerKind::Turn)->at(1), 2);
      PlayTurn(*guest2, false);
      EXPECT_EQ(State().currentPlayer, 0) << "seat 1 is passed over from now on";
    }
    Screen& late = Open("127.0.0.2");
    Send(late, RejoinFrame(room.code, token));
    // Either choice ends the token's claim to the seat, so the player can't come back to it later.
    EXPECT_EQ(LastRefusal(late), RefusalReason::SeatGivenAway);
  }
}

TEST_F(RoomTest, AFirstTileUpWhenTheSeatIsPassedOverIsPassed) {
  OpenRoom();
  PlayTurn(*host, false);
  Send(*guest1, PickFrame(1, 0, 0));
  Close(*guest1);
  Advance(120'000);
  // The second value, 1, passes the seat over. The half-finished turn is closed as a pass, so the
  // lone tile goes face down again as seen and doesn't stay up for seat 2.
  Send(*host, Frame(ClientKind::SettleHold, {1, 1}));
  EXPECT_EQ(Last(*host, ServerKind::Passed)->at(1), 1);
  EXPECT_EQ(State().cellState[0][0], CellState::HiddenSeen);
  EXPECT_EQ(State().currentPlayer, 2);
}

TEST_F(RoomTest, TheHostsOwnSeatsGoToTheComputerWhenTheHostStaysAway) {
  OpenRoom();
  Close(*host);
  EXPECT_EQ(SeatPresence(*guest1, 0), Presence::Away);
  // No SettleHold is sent here. The host is the one who would choose, so when the host's own hold
  // runs out the computer takes the seat by itself.
  Advance(120'000);
  EXPECT_TRUE(PlayedByComputer(GameOf(room.code), 0));
  // Longer than the 800 ms the computer waits before its first tile. Seat 0 has the first turn, so
  // the game stays Ready until that tile is turned.
  Advance(2'000);
  EXPECT_NE(State().phase, GamePhase::Ready) << "the computer turned a tile for seat 0";
  Screen& back = Open();
  Send(back, RejoinFrame(room.code, room.token));
  EXPECT_EQ(Last(back, ServerKind::Room)->at(1), 0) << "still the host";
}

TEST_F(RoomTest, TheClocksTickAfter999SecondsEndsTheGame) {
  OpenRoom();
  PlayTurn(*host, false);  // the clock runs from this first tile
  // The limit falls at 1,000,000 ms, when second 999 has fully passed, so one millisecond earlier
  // the game is still on.
  Advance(999'999);
  EXPECT_NE(State().phase, GamePhase::Over);
  Advance(1);
  EXPECT_EQ(State().phase, GamePhase::Over);
  EXPECT_EQ(KindOf(guest2->received.back()), ServerKind::TimedOut);
  Send(*guest1, PickFrame(1, 0, 0));
  EXPECT_EQ(LastRefusal(*guest1), RefusalReason::GameNotInPlay);
  Screen& back = Open();
  Send(back, RejoinFrame(room.code, room.token));
  const Bytes snapshot = Last(back, ServerKind::Room).value();
  // The seconds are sent low byte first: 231 + 3 * 256 = 999.
  EXPECT_EQ(snapshot[12] | (snapshot[13] << 8), 999) << "the clock stopped at its last second";
}

TEST_F(RoomTest, ARoomWhoseHostLeavesBeforeTheGameClosesAfterTheHold) {
  OpenRoom(false);
  Close(*host);
  // The lobby hold has the same 120 seconds, but when it ends the room itself goes and the guests'
  // connections close with it.
  Advance(119'999);
  EXPECT_EQ(server.RoomCount(), 1u);
  Advance(1);
  EXPECT_EQ(server.RoomCount(), 0u);
  EXPECT_TRUE(guest1->closed);
  EXPECT_EQ(KindOf(guest2->received.back()), ServerKind::Closed);
}

TEST_F(RoomTest, WatchersFollowByTheirOwnCodeUntilTheHostSwitchesWatchingOff) {
  OpenRoom();
  Screen& watcher = Open();
  Send(watcher, WatchFrame(room.code));
  EXPECT_EQ(LastRefusal(watcher), RefusalReason::NoSuchRoom) << "the seats' code is not the watchers'";
  // The same connection may try again after a refusal.
  Send(watcher, WatchFrame(room.watchCode));
  EXPECT_EQ(Last(watcher, ServerKind::Room)->at(1), 2) << "a watcher";
  EXPECT_EQ(Last(watcher, ServerKind::Room)->at(2), 0) << "with no seat";
  Send(watcher, PickFrame(0, 0, 0));
  EXPECT_EQ(LastRefusal(watcher), RefusalReason::NotYourSeat);
  PlayTurn(*host, false);
  EXPECT_TRUE(Last(watcher, ServerKind::Turned));

  Send(*host, Frame(ClientKind::SetWatching, {0}));
  EXPECT_TRUE(watcher.closed);
  EXPECT_EQ(Last(watcher, ServerKind::Closed)->at(1), static_cast<int>(rooms::CloseReason::WatchingOff));
  Screen& another = Open();
  Send(another, WatchFrame(room.watchCode));
  // The answer is WatchingOff and not NoSuchRoom, so the server still knows the watch code after
  // watching is switched off.
  EXPECT_EQ(LastRefusal(another), RefusalReason::WatchingOff);
}

TEST_F(RoomTest, FailedJoinsAreLimitedPerAddress) {
  OpenRoom(false);
  rooms::RoomCode wrong = room.code;
  // Changes one symbol so that the code is sure to differ from the real one, whatever its first
  // symbol is.
  wrong[0] = wrong[0] == 'A' ? 'B' : 'A';
  Screen& guesser = Open("10.0.0.1");
  for (int i = 0; i < rooms::MaxFailedJoins; ++i) {
    Send(guesser, JoinFrame(wrong, "Eve"));
    ASSERT_EQ(LastRefusal(guesser), RefusalReason::NoSuchRoom);
  }
  // Failed joins count against watching as well, and the limit is checked before the code, so a
  // valid watch code is refused too.
  Send(guesser, WatchFrame(room.watchCode));
  EXPECT_EQ(LastRefusal(guesser), RefusalReason::TooManyTries) << "even the right code";
  Screen& neighbour = Open("10.0.0.2");
  Send(neighbour, WatchFrame(room.watchCode));
  EXPECT_TRUE(Last(neighbour, ServerKind::Room)) << "another address is not held back";
  Advance(rooms::FailedJoinWindowMs);
  Send(guesser, WatchFrame(room.watchCode));
  EXPECT_TRUE(Last(guesser, ServerKind::Room)) << "a minute later";
}

TEST_F(RoomTest, TheHostsChoicesAndNamesAreChecked) {
  using rooms::SeatKind;
  const std::string tooLong(15, 'x');
  // An empty reason means the room is opened. The names show the limits: 14 bytes pass and 15
  // don't, and 0xE9 is accepted while a tab or 0x81 is not. A Remote seat must come without a
  // name, since the guest brings one when joining.
  struct Case {
    Bytes frame;
    std::optional<RefusalReason> reason;
  } cases[] = {
      {HostFrame(5, {{SeatKind::AtHost, "A"}, {SeatKind::Remote, ""}}), RefusalReason::BadChoice},
      {HostFrame(4, {{SeatKind::AtHost, "A"}}, true, 3), RefusalReason::BadChoice},
      {HostFrame(4, {}), RefusalReason::BadChoice},
      {HostFrame(4, std::vector<SeatChoice>(7, {SeatKind::AtHost, "A"})), RefusalReason::BadChoice},
      {HostFrame(4, {{SeatKind::Computer, "Hal"}}), RefusalReason::BadChoice},
      {HostFrame(4, {{SeatKind::AtHost, tooLong}, {SeatKind::Remote, ""}}), RefusalReason::BadName},
      {HostFrame(4, {{SeatKind::AtHost, "A\tB"}, {SeatKind::Remote, ""}}), RefusalReason::BadName},
      {HostFrame(4, {{SeatKind::AtHost, "A\x81"}, {SeatKind::Remote, ""}}), RefusalReason::BadName},
      {HostFrame(4, {{SeatKind::AtHost, "A"}, {SeatKind::Remote, "Bob"}}), RefusalReason::BadName},
      {HostFrame(8, {{SeatKind::AtHost, std::string(14, '\xE9')}, {SeatKind::Computer, ""}}), std::nullopt},
      {HostFrame(6, {{SeatKind::AtHost, "Ann"}}), std::nullopt},
  };
  for (const Case& c : cases) {
    // A new screen for each case, so that no earlier refusal or room affects the answer.
    Screen& s = Open();
    Send(s, c.frame);
    EXPECT_EQ(LastRefusal(s), c.reason) << ::testing::PrintToString(c.frame);
  }
  // Just the two accepted cases, the 8 x 8 and the 6 x 6 room, have left a room behind.
  EXPECT_EQ(server.RoomCount(), 2u);

  Screen& withASeat = Open();
  Send(withASeat, HostFrame(4, {{SeatKind::AtHost, "Ann"}, {SeatKind::Remote, ""}}));
  room = HostedOf(withASeat);
  for (const std::string& name : {tooLong, std::string("\x7F"), std::string("a\nb")}) {
    Screen& s = Open();
    Send(s, JoinFrame(room.code, name));
    EXPECT_EQ(LastRefusal(s), RefusalReason::BadName);
  }
}

TEST_F(RoomTest, AMalformedFrameClosesItsConnectionAndHoldsItsSeat) {
  OpenRoom();
  // A Pick needs a seat, a column and a row; this one stops after the column. The server drops the
  // connection without a refusal, and the seat is then held as after any lost connection.
  Send(*guest1, Bytes{static_cast<std::uint8_t>(ClientKind::Pick), 1, 0});
  EXPECT_TRUE(guest1->closed);
  EXPECT_EQ(SeatPresence(*host, 1), Presence::Away);
  Screen& stranger = Open();
  Send(stranger, Bytes{0x7E});
  EXPECT_TRUE(stranger.closed);
}

// Many rooms side by side, each with two computer seats: every game ends, and a room's screens
// hear only of their own room.
TEST_F(RoomTest, ManyRoomsAtOnce) {
  constexpr int Rooms = 200;
  std::vector<Screen*> hosts;
  for (int i = 0; i < Rooms; ++i) {
    hosts.push_back(&Open());
    Send(*hosts.back(), HostFrame(4, {{SeatKind::Computer, "A"}, {SeatKind::Computer, "B"}}, false, i % 3));
    // Computer seats need nobody to join, so the room can start at once.
    Send(*hosts.back(), Frame(ClientKind::Start));
  }
  EXPECT_EQ(server.RoomCount(), static_cast<std::size_t>(Rooms));
  // Ten minutes is 600 seconds, below the clock's limit, so these games have to end by finding the
  // 8 pairs and not by running out of time.
  Advance(10 * 60'000);
  for (Screen* h : hosts) {
    const rooms::RoomCode code = HostedOf(*h).code;
    const GameState& state = GameOf(code).state;
    EXPECT_EQ(state.phase, GamePhase::Over);
    EXPECT_EQ(state.players[0].pairs + state.players[1].pairs, 8);
    // The host's screen, played from its own messages, ends on its own room's board.
    ScreenView view;
    // Messages are applied in the order they came, since each builds on the view left by those
    // before it.
    for (const Bytes& m : h->received) ASSERT_TRUE(view.Apply(m));
    EXPECT_EQ(view.GameSeen().state.matchedPairs, 8);
    // With 8 pairs matched the screen has seen each of the 16 faces, so the whole board can be
    // compared. A message from another room would show up here as a wrong face.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_EQ(view.GameSeen().state.cellFace[c][r], state.cellFace[c][r]);
  }
  EXPECT_FALSE(server.NextDue()) << "nothing left to do: an idle server has no timer";
}

}  // namespace
}  // namespace server_test
