// The committed pictures are exactly what the generator draws: nobody edited a file by hand, and
// nobody changed the drawings without regenerating.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "artwork.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Artgen, ReproducesEveryCommittedFileByteForByte) {
  const fs::path out = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()));
  fs::remove_all(out);
  // Appended piece by piece: g++ 12 at -O2 takes `std::string("\"") + ARTGEN_EXE + ...` for a
  // copy past the end of a short string (a false -Warray-bounds).
  std::string command = "\"";
  command += ARTGEN_EXE;
  command += "\" \"";
  command += out.string();
  command += "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const fs::path source = BEMAZE_SOURCE_DIR;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), out);
    ++files;
    const fs::path committed = source / relative;
    ASSERT_TRUE(fs::exists(committed)) << relative << " is drawn but not committed";
    EXPECT_TRUE(Contents(entry.path()) == Contents(committed)) << relative << " differs: run artgen";
  }
  EXPECT_EQ(files, 91 + 10 + 1);  // bitmaps; icon, cursor, eight desktop icons; contact sheet

  // Nothing stale beside them: every committed bitmap and icon is one the generator draws.
  for (const char* dir : {"resources/bitmaps", "resources/icons"})
    for (const auto& entry : fs::directory_iterator(source / dir))
      EXPECT_TRUE(fs::exists(out / dir / entry.path().filename())) << entry.path().filename();
  fs::remove_all(out);
}

// The desktop's icons are drawn at their size: the large ones are no enlargement of the 32-pixel
// one, whose pixels the program's own icon keeps.
TEST(Artgen, EachDesktopIconIsDrawnAtItsSize) {
  const artgen::Artwork art = artgen::DrawArtwork();
  ASSERT_EQ(art.desktopIcons.size(), std::size(artgen::kDesktopIconSizes));
  for (std::size_t i = 0; i < art.desktopIcons.size(); ++i) {
    const int size = artgen::kDesktopIconSizes[i];
    SCOPED_TRACE(size);
    const artgen::Sprite& icon = art.desktopIcons[i];
    ASSERT_EQ(icon.image.Width(), size);
    ASSERT_EQ(icon.image.Height(), size);
    EXPECT_TRUE(icon.clear.front()) << "the corner outside the tiles shows the desktop";
    EXPECT_FALSE(icon.clear.back()) << "the front tile reaches the corner";
    if (size == 32) {
      EXPECT_EQ(icon.image.Pixels(), art.icon.image.Pixels());
    }
    if (size > 32 && size % 32 == 0) {
      EXPECT_NE(icon.image.Pixels(), art.icon.image.Enlarged(size / 32).Pixels()) << "the 32-pixel one enlarged";
    }
  }
}

}  // namespace
