// Files as players' folders really hold them: temporary files a killed save left, FIFOs and
// other non-regular files, symbolic links, read-only files, deep folders and line ends of
// every kind.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

#include "tests/platform/kernel/config_folder.h"
#include "win/kernel.h"

namespace {

using namespace win;
namespace fs = std::filesystem;

// Runs the call in a child process; false when it has not finished after two seconds (it is
// then killed) or returned false. A call that blocks must not hang the whole test run.
bool FinishesAndHolds(const std::function<bool()>& call) {
  const pid_t child = fork();
  if (child == 0) _exit(call() ? 0 : 1);
  for (int waited = 0; waited < 200; ++waited) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

class OddFilesTest : public ConfigFolderTest {
 protected:
  void SetUp() override {
    ConfigFolderTest::SetUp();
    fs::create_directories(Folder());
  }
  int ReadSound() {
    return static_cast<int>(GetPrivateProfileInt("Bemazement", "Sound", 7, "Bemaze.ini"));
  }
  bool WriteSound(const char* value) {
    return WritePrivateProfileString("Bemazement", "Sound", value, "Bemaze.ini") != FALSE;
  }
  // Creates the file with OpenFile as the Hall of Fame does, writes the bytes and closes it.
  bool SaveThroughOpenFile(const std::string& name, const std::string& bytes) {
    OFSTRUCT info;
    const HFILE file = OpenFile(PathOf(name).c_str(), &info, OF_CREATE | OF_WRITE);
    if (file == HFILE_ERROR) return false;
    const bool written = _lwrite(file, bytes.data(), static_cast<UINT>(bytes.size())) ==
                         static_cast<UINT>(bytes.size());
    return _lclose(file) == 0 && written;
  }
  // Links, FIFOs and folders included: their own time, not their target's.
  void Age(const std::string& name, int seconds) const {
    timespec then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, PathOf(name).c_str(), then, AT_SYMLINK_NOFOLLOW), 0) << name;
  }
};

// A save that was killed between writing and renaming leaves ".NAME.XXXXXX": the next start or
// save removes them, but only ours: our names, regular files of this user, no longer written.
TEST_F(OddFilesTest, StaleTemporaryFilesOfOursAreRemovedAtStartAndAtASave) {
  WriteFile("Bemaze.ini", "[Bemazement]\r\nSound=151\r\n");
  const std::vector<std::string> removedAtSave = {".BOARD4.HOF.a1B2c3"};
  const std::vector<std::string> removedAtStart = {".Bemaze.ini.Zz9yY8", ".BOARD6.HOF.q0w9e8"};
  const std::vector<std::string> kept = {
      ".BOARD4.HOF.young1",   // another copy may be writing it
      ".BOARD4.HOF.ab12",     // not six characters
      ".BOARD4.HOF.ab-123",   // not our alphabet
      "BOARD4.HOF.abc123",    // no leading dot
      ".BOARD4.HOF.theirs",   // another user's
      "notes.txt"};
  for (const auto* names : {&removedAtSave, &removedAtStart, &kept}) {
    for (const std::string& name : *names) {
      WriteFile(name, "partial");
      if (name != ".BOARD4.HOF.young1") Age(name, 3600);
    }
  }
  ASSERT_EQ(chown(PathOf(".BOARD4.HOF.theirs").c_str(), 4321, 4321), geteuid() == 0 ? 0 : -1);
  ASSERT_EQ(symlink(PathOf("notes.txt").c_str(), PathOf(".BOARD4.HOF.linked").c_str()), 0);
  ASSERT_EQ(mkfifo(PathOf(".BOARD4.HOF.fifo12").c_str(), 0600), 0);
  fs::create_directory(PathOf(".BOARD4.HOF.folder"));
  for (const char* name : {".BOARD4.HOF.linked", ".BOARD4.HOF.fifo12", ".BOARD4.HOF.folder"})
    Age(name, 3600);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {".BOARD4.HOF.fifo12", ".BOARD4.HOF.folder",
                                   ".BOARD4.HOF.linked"});
  if (geteuid() != 0)
    expected.erase(std::find(expected.begin(), expected.end(), ".BOARD4.HOF.theirs"));

  ASSERT_TRUE(SaveThroughOpenFile("BOARD4.HOF", "~\x00"));
  for (const std::string& name : removedAtSave) EXPECT_FALSE(fs::exists(PathOf(name))) << name;
  for (const std::string& name : removedAtStart)
    EXPECT_TRUE(fs::exists(PathOf(name))) << name << ": a save clears only its own";

  EXPECT_EQ(ReadSound(), 151);  // the program's start reads the settings first
  std::vector<std::string> left = expected;
  left.insert(left.end(), {"BOARD4.HOF", "Bemaze.ini"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FolderEntries(), left);

  // A start with no settings file clears them too.
  std::filesystem::remove(PathOf("Bemaze.ini"));
  WriteFile(".BOARD8.HOF.k3j4h5", "partial");
  Age(".BOARD8.HOF.k3j4h5", 3600);
  EXPECT_EQ(ReadSound(), 7);
  EXPECT_FALSE(fs::exists(PathOf(".BOARD8.HOF.k3j4h5")));
}

// A FIFO named like the file would block an open() for reading until a writer comes: it reads
// as a missing file, and a save never puts a regular file in its place.
TEST_F(OddFilesTest, AFifoReadsAsMissingWithoutBlockingAndIsNeverReplaced) {
  for (const char* name : {"Bemaze.ini", "BOARD4.HOF"})
    ASSERT_EQ(mkfifo(PathOf(name).c_str(), 0600), 0);
  EXPECT_TRUE(FinishesAndHolds([this] { return ReadSound() == 7; })) << "the default";
  EXPECT_TRUE(FinishesAndHolds([this] {
    OFSTRUCT info;
    return OpenFile(PathOf("BOARD4.HOF").c_str(), &info, OF_READ) == HFILE_ERROR;
  }));
  EXPECT_TRUE(FinishesAndHolds([this] { return !WriteSound("151"); }));
  EXPECT_TRUE(FinishesAndHolds([this] { return !SaveThroughOpenFile("BOARD4.HOF", "~\x00"); }));
  for (const char* name : {"Bemaze.ini", "BOARD4.HOF"}) {
    struct stat info {};
    ASSERT_EQ(lstat(PathOf(name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << name << " was replaced";
  }
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"BOARD4.HOF", "Bemaze.ini"}));
  EXPECT_EQ(faults::OpenFileHandles(), 0);
}

// Dotfile managers link the files from elsewhere: a save updates the file the link leads to,
// atomically and beside it, and the link stays a link.
TEST_F(OddFilesTest, SavesGoThroughSymbolicLinksAndKeepThem) {
  const std::string dotfiles = root_ + "/dotfiles";
  fs::create_directories(dotfiles + "/deeper");
  std::ofstream(dotfiles + "/bemaze.ini") << "[Bemazement]\r\nSound=150\r\n";
  std::ofstream(dotfiles + "/deeper/board4") << "old";
  ASSERT_EQ(symlink("../dotfiles/bemaze.ini", PathOf("Bemaze.ini").c_str()), 0);  // relative
  ASSERT_EQ(symlink((dotfiles + "/hop").c_str(), PathOf("BOARD4.HOF").c_str()), 0);  // two hops
  ASSERT_EQ(symlink("deeper/board4", (dotfiles + "/hop").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", PathOf("BOARD6.HOF").c_str()), 0);  // a link to a file to come

  EXPECT_EQ(ReadSound(), 150);
  EXPECT_TRUE(WriteSound("151"));
  EXPECT_TRUE(SaveThroughOpenFile("BOARD4.HOF", "new"));
  EXPECT_TRUE(SaveThroughOpenFile("BOARD6.HOF", "six"));

  for (const char* name : {"Bemaze.ini", "BOARD4.HOF", "BOARD6.HOF"})
    EXPECT_TRUE(fs::is_symlink(PathOf(name))) << name;
  EXPECT_EQ(ReadSound(), 151);
  std::ifstream ini(dotfiles + "/bemaze.ini");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ini), {}), "[Bemazement]\r\nSound=151\r\n");
  EXPECT_EQ(ReadFile("BOARD4.HOF"), "new");
  EXPECT_EQ(ReadFile("BOARD6.HOF"), "six");
  EXPECT_TRUE(fs::is_regular_file(PathOf("nowhere")));
  EXPECT_EQ(FolderEntries(),
            (std::vector<std::string>{"BOARD4.HOF", "BOARD6.HOF", "Bemaze.ini", "nowhere"}));
  EXPECT_EQ(fs::directory_iterator(dotfiles + "/deeper")->path().filename(), "board4")
      << "no temporary file left beside the target";
}

TEST_F(OddFilesTest, ALinkThatLoopsIsAFailedSave) {
  ASSERT_EQ(symlink("BOARD4.HOF", PathOf("BOARD4.HOF").c_str()), 0);
  OFSTRUCT info;
  EXPECT_EQ(OpenFile(PathOf("BOARD4.HOF").c_str(), &info, OF_CREATE | OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, ELOOP);
}

// The player made them read-only: that holds for root too, and the save says it failed.
TEST_F(OddFilesTest, ReadOnlyFilesAreKeptAndTheSaveFails) {
  const std::string ini = "[Bemazement]\r\nSound=150\r\n";
  WriteFile("Bemaze.ini", ini);
  WriteFile("BOARD4.HOF", "old");
  for (const char* name : {"Bemaze.ini", "BOARD4.HOF"})
    fs::permissions(PathOf(name), fs::perms::owner_read | fs::perms::group_read |
                                      fs::perms::others_read);
  EXPECT_FALSE(WriteSound("151"));
  EXPECT_FALSE(SaveThroughOpenFile("BOARD4.HOF", "new"));
  EXPECT_EQ(ReadFile("Bemaze.ini"), ini);
  EXPECT_EQ(ReadFile("BOARD4.HOF"), "old");
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"BOARD4.HOF", "Bemaze.ini"}));
}

// Any path the system takes works, up to PATH_MAX; a longer one is refused with its reason.
TEST_F(OddFilesTest, DeepFoldersWorkUpToWhatTheSystemTakes) {
  std::string deep = root_;
  while (deep.size() < 3800) deep += "/" + std::string(200, 'd');
  setenv("XDG_CONFIG_HOME", deep.c_str(), 1);
  const std::string folder = deep + "/bemazement";
  char buffer[OFS_MAXPATHNAME];
  ASSERT_EQ(GetWindowsDirectory(buffer, sizeof buffer), folder.size());
  EXPECT_TRUE(WriteSound("151"));
  EXPECT_EQ(ReadSound(), 151);
  const std::string hof = folder + "/BOARD4.HOF";
  OFSTRUCT info;
  HFILE file = OpenFile(hof.c_str(), &info, OF_CREATE | OF_WRITE);
  ASSERT_NE(file, HFILE_ERROR) << info.nErrCode;
  EXPECT_EQ(_lwrite(file, "~\x00", 2), 2u);
  EXPECT_EQ(_lclose(file), 0);
  file = OpenFile(hof.c_str(), &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_STREQ(info.szPathName, hof.c_str());
  EXPECT_EQ(_lclose(file), 0);

  const std::string tooDeep = folder + "/" + std::string(400, 'x') + "/BOARD4.HOF";
  EXPECT_EQ(OpenFile(tooDeep.c_str(), &info, OF_CREATE | OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, ENAMETOOLONG);
}

// CR-only files (old Macs) and CR LF ones read like LF ones; whatever was read, the file is
// written back with CR LF and its section is found, not appended a second time.
TEST_F(OddFilesTest, CrLfAndCrOnlyLineEndsAllEndLines) {
  const auto withEnds = [](const char* a, const char* b, const char* c) {
    return std::string("; note") + a + "[Bemazement]" + b + "Sound=151" + c + "NumPlayer=3";
  };
  // Each kind alone, and all three in one file, in both orders.
  for (const std::string& file :
       {withEnds("\r", "\r", "\r"), withEnds("\n", "\n", "\n"), withEnds("\r\n", "\r\n", "\r\n"),
        withEnds("\r", "\n", "\r\n"), withEnds("\r\n", "\n", "\r")}) {
    SCOPED_TRACE(::testing::PrintToString(file));
    WriteFile("Bemaze.ini", file);
    EXPECT_EQ(ReadSound(), 151);
    EXPECT_EQ(GetPrivateProfileInt("Bemazement", "NumPlayer", 0, "Bemaze.ini"), 3u);
    EXPECT_TRUE(WriteSound("150"));
    EXPECT_EQ(ReadFile("Bemaze.ini"), "; note\r\n[Bemazement]\r\nSound=150\r\nNumPlayer=3\r\n");
  }
}

}  // namespace
