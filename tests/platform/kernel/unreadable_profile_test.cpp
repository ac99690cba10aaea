// Profile files that cannot be read: the defaults, one line on standard error that names the
// file and says why, and what a later write does with the file.
#include <filesystem>
#include <functional>

#include "kernel/profile_cache.h"
#include "tests/platform/kernel/config_folder.h"
#include "win/kernel.h"

namespace {

using namespace win;
using faults::Site;

constexpr std::uintmax_t Sparse100GB = std::uintmax_t{100} << 30;

class UnreadableProfileTest : public ConfigFolderTest {
 protected:
  // Reads three keys, flushes and reads them again, as a start and a second look do; what
  // standard error got meanwhile.
  std::string ReadTwiceAndCaptureErrors() {
    ::testing::internal::CaptureStderr();
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(GetPrivateProfileInt("Bemazement", "BoardSize", 4, "Bemaze.ini"), 4u);
      EXPECT_EQ(GetPrivateProfileInt("Bemazement", "Sound", 150, "Bemaze.ini"), 150u);
      char name[16];
      GetPrivateProfileString("Bemazement", "Player1", "Player1", name, sizeof name, "Bemaze.ini");
      EXPECT_STREQ(name, "Player1");
      WritePrivateProfileString(nullptr, nullptr, nullptr, "Bemaze.ini");
    }
    return ::testing::internal::GetCapturedStderr();
  }

  // A file of `size` bytes whose settings lie at its end.
  void WriteSettingsEndingAt(std::size_t size) {
    const std::string settings = "\n[Bemazement]\nBoardSize=8\n";
    std::string file(size - settings.size(), ';');
    WriteFile("Bemaze.ini", file + settings);
  }

  // Valid settings at the start, then a hole of 100 GB that takes no room on the disk.
  void WriteSparseSettings() {
    WriteFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=8\r\nSound=151\r\n");
    std::filesystem::resize_file(PathOf("Bemaze.ini"), Sparse100GB);
    WritePrivateProfileString(nullptr, nullptr, nullptr, "Bemaze.ini");
  }
};

TEST_F(UnreadableProfileTest, TheDefaultsComeWithOneLineThatNamesTheFileAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string reason;
  };
  const std::string defaults = "; the default settings are used";
  const Case cases[] = {
      {"no permission to read", [&] {
         WriteFile("Bemaze.ini", "[Bemazement]\r\nBoardSize=8\r\n");
         faults::FailAlways(Site::OpenFile);  // what open gives a file of another's, mode 0600
       },
       "(Permission denied)" + defaults},
      {"a folder in its place", [&] { std::filesystem::create_directories(PathOf("Bemaze.ini")); },
       "(Is a directory)" + defaults},
      {"a sparse file of 100 GB", [&] { WriteSparseSettings(); },
       "(larger than 8 MiB)" + defaults +
           ", and a save of changed settings replaces it with a file of those alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Folder());
    faults::Reset();
    c.make();
    EXPECT_EQ(ReadTwiceAndCaptureErrors(),
              "bemaze: cannot read " + PathOf("Bemaze.ini") + " " + c.reason + "\n");
    faults::Reset();
  }
}

TEST_F(UnreadableProfileTest, TheLimitIsEightMebibytesAndAFileAtItIsRead) {
  WriteSettingsEndingAt(kernel::MaxProfileFileBytes);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(GetPrivateProfileInt("Bemazement", "BoardSize", 4, "Bemaze.ini"), 8u);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  WriteSettingsEndingAt(kernel::MaxProfileFileBytes + 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(GetPrivateProfileInt("Bemazement", "BoardSize", 4, "Bemaze.ini"), 4u);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("(larger than 8 MiB)"),
            std::string::npos);
}

// Only a write replaces a file too large to read, and with the keys written alone; a file that
// cannot be read for another reason is never replaced.
TEST_F(UnreadableProfileTest, AWriteReplacesAFileTooLargeToReadButNoOtherUnreadableOne) {
  WriteSparseSettings();
  ReadTwiceAndCaptureErrors();
  EXPECT_EQ(std::filesystem::file_size(PathOf("Bemaze.ini")), Sparse100GB) << "reading wrote";
  EXPECT_TRUE(WritePrivateProfileString("Bemazement", "Sound", "151", "Bemaze.ini"));
  EXPECT_EQ(ReadFile("Bemaze.ini"), "[Bemazement]\r\nSound=151\r\n");

  const std::string old = "[Bemazement]\r\nBoardSize=8\r\n";
  WriteFile("Bemaze.ini", old);
  faults::FailNth(Site::OpenFile, 1);
  EXPECT_FALSE(WritePrivateProfileString("Bemazement", "Sound", "151", "Bemaze.ini"));
  EXPECT_EQ(ReadFile("Bemaze.ini"), old);
}

}  // namespace
