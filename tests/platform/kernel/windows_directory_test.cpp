/*
 * Checks how the Windows directory is found from the environment, made and reported, and what
 * callers get when it cannot be made. Tests change XDG_CONFIG_HOME or HOME and ask again in the
 * same process, so the answer must follow the environment as it stands at the call. The last test
 * goes on to open a file, read a setting and take the lock there.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "tests/platform/kernel/config_folder.h"
#include "win/kernel.h"

namespace {

using namespace win;

class WindowsDirectoryTest : public ConfigFolderTest {
 protected:
  // The result must be the length without the terminating zero, so a returned "size needed" would
  // not match the text.
  std::string Get() {
    char buffer[512] = {};
    const UINT length = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<UINT>(lstrlen(buffer)));
    return buffer;
  }
};

TEST_F(WindowsDirectoryTest, IsTheProgramsFolderInTheConfigHomeMadePrivate) {
  setenv("XDG_CONFIG_HOME", (root_ + "/deeper/config/").c_str(), 1);
  EXPECT_EQ(Get(), root_ + "/deeper/config/bemazement") << "no trailing separator";
  struct stat info {};
  ASSERT_EQ(stat((root_ + "/deeper/config/bemazement").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((root_ + "/deeper").c_str(), &info), 0);
  // Only the group and other bits count: 0700 passes, while 0755 would leave 0055.
  EXPECT_EQ(info.st_mode & 0077, 0u) << "parents made for it are private too";
}

TEST_F(WindowsDirectoryTest, FallsBackToTheHomeWhenTheConfigHomeIsUnsetOrRelative) {
  setenv("HOME", root_.c_str(), 1);
  // The cast gives all three entries one type; a bare nullptr would stop the list's type from
  // being deduced.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    if (xdg == nullptr) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", xdg, 1);
    EXPECT_EQ(Get(), root_ + "/.config/bemazement") << (xdg ? xdg : "(unset)");
  }
}

TEST_F(WindowsDirectoryTest, ASmallBufferGetsNothingAndTheSizeNeeded) {
  const std::string folder = Folder();
  char buffer[8] = "intact";
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), folder.size() + 1);
  EXPECT_STREQ(buffer, "intact");
  // Filled with '#', so a missing terminating zero would show up as an extra character in the last
  // comparison.
  std::string exact(folder.size() + 1, '#');
  EXPECT_EQ(GetWindowsDirectory(exact.data(), static_cast<UINT>(exact.size())), folder.size());
  EXPECT_EQ(exact.c_str(), folder);
}

// A file where the folder should be: the folder is still named, and what is created in it fails
// with the real reason, so that a message can say which folder is at fault; the lines on standard
// error about the settings and the lock give that reason in the same words.
TEST_F(WindowsDirectoryTest, AFolderThatCannotBeMadeIsStillNamedAndFilesInItSayWhy) {
  const std::string blocker = root_ + "/file";
  std::ofstream(blocker) << "x";
  // First the config home itself is a file, then it is a folder whose bemazement is a file; both
  // give ENOTDIR.
  for (const std::string& home : {blocker, root_}) {
    SCOPED_TRACE(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    if (home == root_) std::ofstream(root_ + "/bemazement") << "x";
    EXPECT_EQ(Get(), home + "/bemazement");
    OFSTRUCT info;
    EXPECT_EQ(OpenFile("BOARD4.HOF", &info, OF_CREATE | OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ENOTDIR);
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetPrivateProfileInt("Bemazement", "Sound", 150, "Bemaze.ini"), 150u);
    // A lock that cannot be had still answers WD_SAFE; only the line on standard error tells of
    // it.
    EXPECT_EQ(LockWindowsDirectory(), WD_SAFE);
    UnlockWindowsDirectory();
    const std::string why = std::string(" (") + std::strerror(ENOTDIR) + ")";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "bemaze: cannot read " + home + "/bemazement/Bemaze.ini" + why +
                  "; the default settings are used\n"
                  "bemaze: cannot lock " + home + "/bemazement" + why + ": saving without the lock\n");
  }
}

}  // namespace
