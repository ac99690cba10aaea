// Scenario: a folder of pictures made here chosen in Game > Pictures..., dealt, and a pair
// found by the mouse; the faces are read from the screen. Until then no picture decoder is
// loaded into the game; a phone's photo lying on its side shows upright.
#include <fstream>
#include <map>

#include "e2e/driver/png_codec.h"
#include "e2e/driver/temp_dir.h"
#include "e2e/game/game_test.h"
#include "support/picture_files.h"

namespace e2e::game {
namespace {

class PicturesScenario : public GameTest {};

// Colours none of the game's faces or its back has (they keep to the 16 VGA colours).
constexpr std::uint32_t Colours[7] = {0xD02070, 0x30B040, 0xE0D030, 0x9040C0,
                                      0x40C0C0, 0x702010, 0x201070};
// The photo's two halves as stored; on its side (EXIF orientation 6), so upright the first is
// seen above the second.
constexpr std::uint32_t PhotoLeft = 0x5050E0, PhotoRight = 0xE08020;

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (d > 10 || d < -10) return false;
  }
  return true;
}

// The picture a cell shows: one of the solid colours, the photo (by its top half), or none.
std::optional<std::uint32_t> PictureAt(const GameSession& game, const Image& shot, int column, int row) {
  const Point o = game.Geometry().CellOrigin(column, row);
  const std::uint32_t middle = shot.At(o.x + 21, o.y + 21);
  for (const std::uint32_t c : Colours)
    if (middle == c && shot.At(o.x + 4, o.y + 4) == c && shot.At(o.x + 38, o.y + 38) == c) return c;
  if (Near(shot.At(o.x + 21, o.y + 10), PhotoLeft) && Near(shot.At(o.x + 21, o.y + 32), PhotoRight))
    return PhotoLeft;
  return std::nullopt;
}

std::optional<std::uint32_t> WaitForPicture(const GameSession& game, int column, int row) {
  return WaitFor<std::uint32_t>([&]() -> std::optional<std::uint32_t> {
    const std::optional<Image> shot = game.Shot();
    return shot ? PictureAt(game, *shot, column, row) : std::nullopt;
  });
}

bool DecoderLoaded(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libpng16") != std::string::npos || line.find("libjpeg") != std::string::npos ||
        line.find("libwebp") != std::string::npos)
      return true;
  return false;
}

TEST_F(PicturesScenario, AFolderOfPicturesIsDealtAndAPairOfThemFound) {
  std::optional<TempDir> folder = TempDir::Create("bemaze-pictures");
  ASSERT_TRUE(folder);
  for (int i = 0; i < 7; ++i) {
    Image plain{40, 30, std::vector<std::uint32_t>(40 * 30, Colours[i])};
    ASSERT_TRUE(SavePng(folder->Path() / ("colour" + std::to_string(i) + ".png"), plain));
  }
  test_pictures::WriteFile((folder->Path() / "photo.jpg").string(),
                           test_pictures::Jpeg(120, 80, [](int x, int) { return x < 60 ? PhotoLeft : PhotoRight; }, 6));

  std::unique_ptr<GameSession> game = StartGame();
  ASSERT_TRUE(game);
  EXPECT_FALSE(DecoderLoaded(game->Program().Pid())) << "a game with its own faces loads no decoder";
  ASSERT_TRUE(game->Command(MenuCommand::Pictures));
  const std::optional<ProgramWindow> dialog = game->WaitForWindow("Pictures");
  ASSERT_TRUE(dialog) << game->Describe();
  ASSERT_TRUE(game->Keys(dialog->window, "Alt+M"));
  ASSERT_TRUE(game->Keys(dialog->window, "Alt+F"));
  ASSERT_TRUE(game->Type(dialog->window, folder->Path().string()));
  ASSERT_TRUE(game->Keys(dialog->window, "Return"));
  ASSERT_TRUE(game->WaitUntilGone(dialog->window)) << game->Describe();
  EXPECT_TRUE(DecoderLoaded(game->Program().Pid()));

  // Turn tiles two at a time until two show one picture; what each showed is remembered.
  std::map<std::uint32_t, std::pair<int, int>> seen;
  std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> pair;
  const auto turn = [&](int c, int r) -> std::optional<std::uint32_t> {
    if (!game->ClickCell(c, r)) return std::nullopt;
    return WaitForPicture(*game, c, r);
  };
  for (int cell = 0; cell < 16 && !pair; ++cell) {
    const int c = cell / 4, r = cell % 4;
    if (std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.second == std::make_pair(c, r); }))
      continue;
    const std::optional<std::uint32_t> first = turn(c, r);
    ASSERT_TRUE(first) << "no picture of the folder at " << c << "," << r << ": " << game->Describe();
    if (seen.count(*first)) {
      const auto [kc, kr] = seen[*first];
      ASSERT_TRUE(turn(kc, kr));
      pair = {{{c, r}, {kc, kr}}};
      break;
    }
    seen[*first] = {c, r};
    // The next unseen cell as the second tile.
    int next = cell + 1;
    while (next < 16 && std::any_of(seen.begin(), seen.end(), [&](const auto& s) {
             return s.second == std::make_pair(next / 4, next % 4);
           }))
      ++next;
    ASSERT_LT(next, 16);
    const std::optional<std::uint32_t> second = turn(next / 4, next % 4);
    ASSERT_TRUE(second) << game->Describe();
    if (*second == *first) {
      pair = {{{c, r}, {next / 4, next % 4}}};
      break;
    }
    if (seen.count(*second)) {  // its partner is known: both turn back, then the pair is taken
      ASSERT_TRUE(game->WaitForBack(c, r));
      ASSERT_TRUE(game->WaitForBack(next / 4, next % 4));
      const auto [kc, kr] = seen[*second];
      ASSERT_TRUE(turn(next / 4, next % 4));
      ASSERT_TRUE(turn(kc, kr));
      pair = {{{next / 4, next % 4}, {kc, kr}}};
      break;
    }
    seen[*second] = {next / 4, next % 4};
    ASSERT_TRUE(game->WaitForBack(c, r));
    ASSERT_TRUE(game->WaitForBack(next / 4, next % 4));
  }
  ASSERT_TRUE(pair) << "no pair in sixteen cells";
  const std::optional<Image> shot = WaitFor<Image>([&]() -> std::optional<Image> {
    const std::optional<Image> s = game->Shot();
    return s && game->Pairs(*s, 0) == 1 ? s : std::nullopt;
  });
  ASSERT_TRUE(shot) << "the panel never counted the pair: " << game->Describe();
  const auto [a, b] = *pair;
  EXPECT_EQ(PictureAt(*game, *shot, a.first, a.second), PictureAt(*game, *shot, b.first, b.second));
  EXPECT_TRUE(PictureAt(*game, *shot, a.first, a.second));
  // The tile's frame is the game's, around the picture: its top-left corner white.
  const Point o = game->Geometry().CellOrigin(a.first, a.second);
  EXPECT_EQ(shot->At(o.x + 1, o.y + 1), 0xFFFFFFu);
  // Eight pictures for the eight pairs: the photo is on the board. Turned up, it stands upright
  // (PictureAt reads it only so); the cells not yet seen are turned two by two until it shows.
  bool photoSeen = seen.count(PhotoLeft) > 0 || PictureAt(*game, *shot, a.first, a.second) == PhotoLeft;
  std::vector<std::pair<int, int>> unseen;
  for (int cell = 0; cell < 16; ++cell) {
    const std::pair<int, int> at{cell / 4, cell % 4};
    const bool known = at == a || at == b || std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.second == at; });
    if (!known) unseen.push_back(at);
  }
  for (std::size_t i = 0; !photoSeen && i + 1 < unseen.size(); i += 2) {
    const std::optional<std::uint32_t> one = turn(unseen[i].first, unseen[i].second);
    const std::optional<std::uint32_t> two = turn(unseen[i + 1].first, unseen[i + 1].second);
    ASSERT_TRUE(one && two) << "a picture did not show as made (the photo on its side?): " << game->Describe();
    photoSeen = *one == PhotoLeft || *two == PhotoLeft;
    if (*one != *two) {
      ASSERT_TRUE(game->WaitForBack(unseen[i].first, unseen[i].second));
      ASSERT_TRUE(game->WaitForBack(unseen[i + 1].first, unseen[i + 1].second));
    }
  }
  EXPECT_TRUE(photoSeen) << "the photo was never found upright on the board";
  ASSERT_TRUE(game->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
}

}  // namespace
}  // namespace e2e::game
