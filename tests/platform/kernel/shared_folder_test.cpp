// The Windows directory as running copies and other users share it: the lock every save holds,
// which a stopped copy cannot make wait for ever, and folders that are not the user's alone, in
// which nothing is written (a planted link would aim the save at any file the player may write).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "testing/headless.h"
#include "tests/platform/kernel/config_folder.h"
#include "win/kernel.h"

namespace {

using namespace win;
namespace fs = std::filesystem;

class SharedFolderTest : public ConfigFolderTest {
 protected:
  void SetUp() override {
    ConfigFolderTest::SetUp();
    fs::create_directories(Folder());
    chmod(Folder().c_str(), 0700);
  }
  void TearDown() override {
    ReleaseAsOtherCopy();
    ConfigFolderTest::TearDown();
  }

  // The lock as another running copy holds it: an opening of the lock file of its own.
  void HoldAsOtherCopy() {
    other_ = open(PathOf(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other_, 0);
    ASSERT_EQ(flock(other_, LOCK_EX | LOCK_NB), 0);
  }
  void ReleaseAsOtherCopy() {
    if (other_ >= 0) close(other_);
    other_ = -1;
  }
  // Whether another copy could take the lock now (it gives it back at once).
  bool OtherCopyCouldLock() const {
    const int fd = open(PathOf(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool took = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return took;
  }
  static int ReadSound() {
    return static_cast<int>(GetPrivateProfileInt("Bemazement", "Sound", 7, "Bemaze.ini"));
  }
  static bool WriteSound(const char* value) {
    return WritePrivateProfileString("Bemazement", "Sound", value, "Bemaze.ini") != FALSE;
  }

  int other_ = -1;
};

TEST_F(SharedFolderTest, HoldsNestAndOnlyTheOutermostLetsGo) {
  EXPECT_EQ(LockWindowsDirectory(), WD_SAFE);
  EXPECT_FALSE(OtherCopyCouldLock());
  EXPECT_EQ(LockWindowsDirectory(), WD_SAFE);
  // The profile writer takes it too, inside the program's hold.
  EXPECT_TRUE(WriteSound("151"));
  UnlockWindowsDirectory();
  EXPECT_FALSE(OtherCopyCouldLock()) << "an inner hold let go";
  UnlockWindowsDirectory();
  EXPECT_TRUE(OtherCopyCouldLock());
  UnlockWindowsDirectory();  // one too many does nothing
  EXPECT_EQ(ReadSound(), 151);
}

// A copy stopped while saving (SIGSTOP, a dead disk) keeps the lock: the save waits a few
// seconds of the clock, then goes on, and says so on standard error.
TEST_F(SharedFolderTest, ALockHeldTooLongIsWaitedForFiveSecondsThenSavedWithout) {
  WriteFile("Bemaze.ini", "[Bemazement]\r\nSound=150\r\nPlayer1=Ann\r\n");
  HoldAsOtherCopy();
  const DWORD before = headless::Now();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(WriteSound("151"));
  const std::string said = testing::internal::GetCapturedStderr();
  const DWORD waited = headless::Now() - before;
  EXPECT_GE(waited, 5000u);
  EXPECT_LT(waited, 6000u);
  EXPECT_EQ(said, "bemaze: another copy of the game has held " + Folder() +
                      " for 5 seconds: saving without waiting for it\n");
  EXPECT_EQ(ReadFile("Bemaze.ini"), "[Bemazement]\r\nSound=151\r\nPlayer1=Ann\r\n");
  EXPECT_EQ(faults::OpenFileHandles(), 0);
}

// A lock that cannot be had at all (the lock file cannot be made) is no reason to lose a save.
TEST_F(SharedFolderTest, ALockThatCannotBeHadIsSaidAndTheSaveGoesOn) {
  faults::FailNth(faults::Site::LockFile, 1);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(WriteSound("151"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "bemaze: cannot lock " + Folder() + " (error " + std::to_string(EWOULDBLOCK) +
                      "): saving without the lock\n");
  EXPECT_EQ(ReadSound(), 151);
  EXPECT_EQ(faults::OpenFileHandles(), 0);
}

struct OpenFolder {
  const char* what;
  unsigned mode;
};

// Another user can plant BOARD4.HOF -> a file of the player's in such a folder: the save must
// not go through it, nor write anything else there; what is there is still read.
TEST_F(SharedFolderTest, NothingIsWrittenInAFolderOthersCanChange) {
  const OpenFolder cases[] = {
      {"writable by everyone", 0777}, {"writable by its group", 0770},
      {"writable by everyone, sticky", 01777}, {"writable by others only", 0703}};
  const std::string victim = root_ + "/victim";
  for (const OpenFolder& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(victim, std::ios::binary) << "the player's own file";
    fs::remove(PathOf("BOARD4.HOF"));
    fs::create_symlink(victim, PathOf("BOARD4.HOF"));
    WriteFile("Bemaze.ini", "[Bemazement]\r\nSound=151\r\n");
    ASSERT_EQ(chmod(Folder().c_str(), c.mode), 0);

    EXPECT_EQ(ReadSound(), 151) << "reading goes on";
    EXPECT_EQ(LockWindowsDirectory(), WD_WRITABLEBYOTHERS);
    UnlockWindowsDirectory();
    EXPECT_FALSE(WriteSound("150"));
    OFSTRUCT info;
    EXPECT_EQ(OpenFile(PathOf("BOARD4.HOF").c_str(), &info, OF_CREATE | OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, EACCES);

    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
    EXPECT_EQ(ReadFile("Bemaze.ini"), "[Bemazement]\r\nSound=151\r\n");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"BOARD4.HOF", "Bemaze.ini"}));
    EXPECT_FALSE(fs::exists(PathOf(".lock"))) << "the lock file was made there";
    chmod(Folder().c_str(), 0700);
  }
}

// A folder another user made first (the owner is only what the system says: CI runs as root,
// which may give the folder away; anyone else cannot).
TEST_F(SharedFolderTest, NothingIsWrittenInAFolderOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "giving the folder to another user needs root";
  WriteFile("Bemaze.ini", "[Bemazement]\r\nSound=151\r\n");
  ASSERT_EQ(chown(Folder().c_str(), 4242, 4242), 0);
  EXPECT_EQ(ReadSound(), 151);
  EXPECT_EQ(LockWindowsDirectory(), WD_NOTOWNED);
  UnlockWindowsDirectory();
  EXPECT_FALSE(WriteSound("150"));
  EXPECT_EQ(ReadFile("Bemaze.ini"), "[Bemazement]\r\nSound=151\r\n");
  EXPECT_FALSE(fs::exists(PathOf(".lock")));
  EXPECT_EQ(chown(Folder().c_str(), geteuid(), getegid()), 0) << "the folder stays another's";
}

}  // namespace
