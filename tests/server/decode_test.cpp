/*
 * Feeds byte frames to the decoder, and codes and names to their own checks, to fix what is
 * refused and where. The decoder judges a frame's form: its kind, its lengths and its flag values.
 * A row of 255 or a name of 20 characters still decodes, because the room judges those. A
 * successful decode is an optional around a variant, so each test asserts that it holds a value
 * before calling std::get.
 */
#include "server/decode.h"

#include <gtest/gtest.h>

#include "server/player_name.h"
#include "server/room_code.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using rooms::ClientKind;
using rooms::DecodeClientMessage;

TEST(DecodeTest, MalformedFramesReadAsNothing) {
  Bytes tooLong = HostFrame(4, {{rooms::SeatKind::AtHost, std::string(130, 'a')}});
  Bytes hostShortOfItsSeats = HostFrame(4, {{rooms::SeatKind::AtHost, "A"}});
  // Byte 4 is the seat count: the frame now claims two seats but carries one.
  hostShortOfItsSeats[4] = 2;
  Bytes nameLongerThanFrame = JoinFrame({'A', 'B', 'C', 'D', 'E', 'F'}, "Bob");
  // Byte 7, after the kind and the six code characters, is the name's length. "Bob" has three
  // bytes, so a length of 4 reaches one past the end.
  nameLongerThanFrame[7] = 4;
  const struct {
    const char* what;
    Bytes frame;
  } cases[] = {
      {"empty", {}},
      {"no kind", {0x00}},
      {"a server's kind", {0x83}},
      {"beyond the kinds", {0x0A}},
      {"longer than any message", tooLong},
      {"a pick short of its row", Frame(ClientKind::Pick, {0, 1})},
      {"a pick with a byte more", Frame(ClientKind::Pick, {0, 1, 2, 3})},
      {"a start with a byte", Frame(ClientKind::Start, {0})},
      {"a seat list cut short", hostShortOfItsSeats},
      {"a name past the frame", nameLongerThanFrame},
      {"a code cut short", Frame(ClientKind::Watch, {'A', 'B'})},
      {"a token cut short", Frame(ClientKind::Rejoin, {'A', 'B', 'C', 'D', 'E', 'F', 1, 2})},
      {"a seat of no kind", HostFrame(4, {{static_cast<rooms::SeatKind>(3), ""}})},
      {"a flag of 2", Frame(ClientKind::SetWatching, {2})},
      {"a hold choice of 2", Frame(ClientKind::SettleHold, {1, 2})},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeClientMessage(c.frame)) << c.what;
}

TEST(DecodeTest, WellFormedFramesReadAsTheirMessages) {
  const auto host = DecodeClientMessage(HostFrame(6, {{rooms::SeatKind::AtHost, "Ann"}, {rooms::SeatKind::Remote, ""}}, false, 1));
  ASSERT_TRUE(host);
  const auto& h = std::get<rooms::HostMessage>(*host);
  EXPECT_EQ(h.boardSize, 6);
  EXPECT_EQ(h.memory, 1);
  EXPECT_FALSE(h.watching);
  ASSERT_EQ(h.seats.size(), 2u);
  EXPECT_EQ(h.seats[0].name, "Ann");
  EXPECT_EQ(h.seats[1].kind, rooms::SeatKind::Remote);

  const auto pick = DecodeClientMessage(PickFrame(2, 7, 255));
  ASSERT_TRUE(pick);
  EXPECT_EQ(std::get<rooms::PickMessage>(*pick).row, 255) << "range is the room's to check";
  const auto join = DecodeClientMessage(JoinFrame({'a', 'b', 'c', 'd', 'e', 'f'}, std::string(20, 'x')));
  ASSERT_TRUE(join) << "a long name is refused by the room, with a message";
  EXPECT_EQ(std::get<rooms::JoinMessage>(*join).name.size(), 20u);
}

TEST(RoomCodeTest, CodesUseTheAlphabetAndAreTypedInEitherCase) {
  const std::string alphabet = rooms::CodeAlphabet;
  for (char lookalike : std::string("0O1IL")) EXPECT_EQ(alphabet.find(lookalike), std::string::npos);
  const rooms::RandomBytes random = TestRandom(3);
  std::set<rooms::RoomCode> codes;
  std::set<char> symbols;
  // 2000 codes of six symbols make 12,000 draws, plenty for each symbol to turn up. Sets drop
  // repeats, so a full count of 2000 means no two codes were alike.
  for (int i = 0; i < 2000; ++i) {
    const rooms::RoomCode code = rooms::NewRoomCode(random);
    codes.insert(code);
    symbols.insert(code.begin(), code.end());
  }
  EXPECT_EQ(codes.size(), 2000u);
  EXPECT_EQ(symbols.size(), alphabet.size()) << "every symbol comes, and no other";
  EXPECT_EQ(rooms::NormalisedCode({'a', 'b', 'c', '2', 'z', 'Z'}), (rooms::RoomCode{'A', 'B', 'C', '2', 'Z', 'Z'}));
  // The explicit length of 11 keeps the zero byte and the dash after it; without it the string
  // would end at the space. Each bad character follows five good ones, so it alone causes the
  // refusal.
  for (char bad : std::string("0OoIiLl1 \0-", 11)) {
    EXPECT_FALSE(rooms::NormalisedCode({'A', 'B', 'C', 'D', 'E', bad})) << static_cast<int>(bad);
  }
}

TEST(PlayerNameTest, NamesAsPreferencesHoldsThem) {
  // An empty name is replaced, not refused. The seat index counts from 0, so index 2 gives
  // Player3.
  EXPECT_EQ(rooms::AcceptedName("", 2), "Player3");
  EXPECT_EQ(rooms::AcceptedName("Zo\xEB \x80 \x9F", 0), "Zo\xEB \x80 \x9F");
  EXPECT_EQ(rooms::AcceptedName(std::string(14, 'n'), 0), std::string(14, 'n'));
  // Fourteen characters pass above and fifteen fail, which puts the limit at 14. The length given
  // with "a\x00" keeps its zero byte in the string. 0x80 and 0x9F are accepted above, yet five
  // values between them are refused, so a plain range check would not do.
  for (const std::string& bad : {std::string(15, 'n'), std::string("a\x00", 2), std::string("\x1F"),
                                 std::string("\x7F"), std::string("\x81"), std::string("\x8D"),
                                 std::string("\x8F"), std::string("\x90"), std::string("\x9D")})
    EXPECT_FALSE(rooms::AcceptedName(bad, 0)) << ::testing::PrintToString(bad);
}

}  // namespace
}  // namespace server_test
