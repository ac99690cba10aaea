// The Windows directory as running copies and other users share it: the lock every save holds,
// which a stopped copy cannot make wait for ever, and folders that are not the user's alone, in
// which nothing is written (a planted link would aim the save at any file the player may write).
#include <fcntl.h>
#include <sys/file.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  EXPECT_EQ(said, "bemaze: cannot lock " + Folder() + " (" + std::strerror(EWOULDBLOCK) +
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

// BOARD4.HOF saved through a link out of the Windows directory, into E, in base: one link, or a
// second one planted in E onto V/precious, a file of the player's in a folder of the player's
// alone. Only while E is the player's alone too is the save made there; otherwise it is refused
// as for the directory itself, and nothing in E is followed, made or renamed. Reading still
// follows the links. Returns what went wrong ("" for nothing), so it can run in a child process
// of another user.
std::string SaveThroughLinks(const std::string& base) {
  std::string faults;
  const auto expect = [&faults](bool holds, const std::string& what) {
    if (!holds) faults += what + "\n";
  };
  const auto contents = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto entries = [](const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  setenv("XDG_CONFIG_HOME", base.c_str(), 1);
  const std::string config = base + "/bemazement", e = base + "/E", v = base + "/V";
  const std::string precious = v + "/precious", target = e + "/target.hof";
  struct Case {
    const char* what;
    bool secondLink;  // E/target.hof -> V/precious, else a file of E
    unsigned modeOfE;
  };
  const Case cases[] = {{"both links, E open to its group", true, 0775},
                        {"one link, E open to its group", false, 0775},
                        {"one link, E open to everyone", false, 0777},
                        {"both links, E the player's alone", true, 0700}};
  for (const Case& c : cases) {
    const std::string in = std::string(c.what) + ": ";
    fs::remove_all(config);
    fs::remove_all(e);
    fs::remove_all(v);
    fs::create_directories(config);
    fs::create_directories(e);
    fs::create_directories(v);
    chmod(config.c_str(), 0700);
    chmod(v.c_str(), 0700);
    std::ofstream(precious, std::ios::binary) << "the player's own file";
    if (c.secondLink) fs::create_symlink(precious, target);
    else std::ofstream(target, std::ios::binary) << "a file in E";
    fs::create_symlink(target, config + "/BOARD4.HOF");
    chmod(e.c_str(), c.modeOfE);
    const std::string before = contents(target);
    const std::vector<std::string> namesInE = entries(e);
    const bool open = c.modeOfE != 0700;

    OFSTRUCT info;
    HFILE file = OpenFile("BOARD4.HOF", &info, OF_READ);
    expect(file != HFILE_ERROR, in + "reading through the links failed");
    char read[64] = "";
    if (file != HFILE_ERROR) {
      const UINT got = _lread(file, read, sizeof read - 1);
      read[got < sizeof read ? got : 0] = '\0';
      _lclose(file);
    }
    expect(before == read, in + "read \"" + read + "\"");

    file = OpenFile("BOARD4.HOF", &info, OF_CREATE | OF_WRITE);
    if (file != HFILE_ERROR) {
      _lwrite(file, "~\0", 2);
      expect(_lclose(file) == 0, in + "the save failed at its close");
    }
    char folder[OFS_MAXPATHNAME] = "?";
    const UINT answer = CheckSaveFolder("BOARD4.HOF", folder, sizeof folder);
    if (open) {
      expect(file == HFILE_ERROR && info.nErrCode == EACCES,
             in + "saved, error " + std::to_string(info.nErrCode));
      expect(answer == WD_WRITABLEBYOTHERS && folder == e,
             in + "refusal " + std::to_string(answer) + " of " + folder);
      expect(contents(precious) == "the player's own file", in + "precious is now " +
                                                                std::to_string(contents(precious).size()) +
                                                                " bytes");
      expect(contents(target) == before, in + "E's file was changed");
      expect(entries(e) == namesInE, in + "something was made or removed in E");
    } else {
      expect(file != HFILE_ERROR, in + "not saved, error " + std::to_string(info.nErrCode));
      expect(answer == WD_SAFE && folder[0] == '\0',
             in + "refusal " + std::to_string(answer) + " of " + folder);
      expect(contents(precious) == std::string("~\0", 2), in + "the file linked to is not saved");
      expect(fs::is_symlink(target), in + "the link in E was replaced");
    }
    expect(fs::is_symlink(config + "/BOARD4.HOF"), in + "the link was replaced");
  }
  return faults;
}

// As root (CI) in this process, and as another user in a child process that gives its root
// away; a user's run does its own.
TEST_F(SharedFolderTest, ASaveFollowsALinkOnlyIntoFoldersThePlayerAloneCanChange) {
  const std::string base = root_ + "/links";
  fs::create_directories(base);
  EXPECT_EQ(SaveThroughLinks(base), "") << (geteuid() == 0 ? "as root" : "as a user");
  if (geteuid() != 0) return;

  constexpr uid_t User = 4242;
  const std::string userBase = root_ + "/user";
  fs::create_directories(userBase);
  ASSERT_EQ(chown(userBase.c_str(), User, User), 0);
  ASSERT_EQ(chmod(root_.c_str(), 0755), 0);  // the user may pass through to its folder
  int answer[2];
  ASSERT_EQ(pipe(answer), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(answer[0]);
    std::string said = "could not become user 4242\n";
    // Whatever happens, the child ends here: it must not go on with the rest of the tests.
    try {
      if (setgroups(0, nullptr) == 0 && setgid(User) == 0 && setuid(User) == 0 && geteuid() == User)
        said = SaveThroughLinks(userBase);
    } catch (const std::exception& e) {
      said = std::string("stopped by ") + e.what() + "\n";
    }
    const bool told = write(answer[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    _exit(told ? 0 : 1);
  }
  close(answer[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  close(answer[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(said, "") << "as user 4242";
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
