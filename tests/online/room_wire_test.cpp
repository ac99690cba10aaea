// The screen's side of the room server's messages: codes as players type them, and frames the
// screen must not act on.
#include <gtest/gtest.h>

#include "online/room_bot.h"
#include "online/room_wire.h"

namespace {

TEST(RoomWireTest, ACodeIsSixSymbolsOfTheAlphabetInEitherCase) {
  const struct {
    const char* typed;
    const char* code;  // nullptr: not a code
  } cases[] = {
      {"ABC234", "ABC234"}, {"abc234", "ABC234"}, {" ab-c2 34 ", "ABC234"}, {"ABC23", nullptr},
      {"ABC2345", nullptr}, {"ABO234", nullptr},  {"AB1234", nullptr},      {"ABI234", nullptr},
      {"ABL234", nullptr},  {"AB0234", nullptr},  {"AB\xE9" "234", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    const auto code = online::ParseRoomCode(c.typed);
    if (!c.code) {
      EXPECT_FALSE(code) << c.typed;
    } else {
      ASSERT_TRUE(code) << c.typed;
      EXPECT_EQ(std::string(code->begin(), code->end()), c.code);
    }
  }
}

// A frame cut short, one with bytes left over, or a room the game could not show is nothing.
TEST(RoomWireTest, FramesThatDoNotReadWholeAreNothing) {
  const rooms::Bytes turned = {0x84, 1, 2, 3, 40, 1, 0, 0, 5, 0};
  ASSERT_TRUE(roomstest::ReadMessage(turned));
  for (std::size_t cut = 0; cut < turned.size(); ++cut)
    EXPECT_FALSE(roomstest::ReadMessage(std::span(turned).first(cut))) << cut;
  rooms::Bytes longer = turned;
  longer.push_back(0);
  EXPECT_FALSE(roomstest::ReadMessage(longer));
  // A room of one seat on a 5 x 5 board, and then on 4 x 4 with no cells yet.
  rooms::Bytes room = {0x83, 0, 1, 5, 1, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 'A'};
  EXPECT_FALSE(roomstest::ReadMessage(room));
  room[3] = 4;
  EXPECT_TRUE(roomstest::ReadMessage(room));
  EXPECT_FALSE(roomstest::ReadMessage(rooms::Bytes{0x7F}));
}

}  // namespace
