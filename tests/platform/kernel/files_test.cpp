/*
 * Exercises OpenFile, _lread, _lwrite, _llseek and _lclose in a private Windows directory made
 * afresh for each test. Old content is put in place, and results are read back, with the base
 * fixture's plain streams, so the calls are not checked only against themselves. The main rule
 * tested is that a created file takes the old one's place only when _lclose succeeds; a failed
 * write, a failed rename or a killed process leaves the old content whole. Failures that are hard
 * to cause for real come from the fault sites, which the base fixture resets around each test.
 */
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/platform/kernel/config_folder.h"
#include "win/kernel.h"

namespace {

using namespace win;
using faults::Site;

// _lread and _lwrite return an unsigned count, so their failure value is HFILE_ERROR converted to
// UINT.
constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

class FilesTest : public ConfigFolderTest {
 protected:
  void SetUp() override {
    // Must come first: it points XDG_CONFIG_HOME at the new folder, and the directory asked for
    // below depends on that.
    ConfigFolderTest::SetUp();
    char buffer[512];
    ASSERT_GT(GetWindowsDirectory(buffer, sizeof buffer), 0u);
    // The program's own way: the directory, "\", the name.
    hof_ = std::string(buffer) + "\\BOARD4.HOF";
  }
  HFILE Create(OFSTRUCT& info) { return OpenFile(hof_.c_str(), &info, OF_CREATE | OF_WRITE); }
  std::string hof_;
};

TEST_F(FilesTest, ReadsTheWholeFileAndTellsItsLength) {
  // The literal is split because "\x01A" would be read as one longer hex escape. The bytes are
  // "~", 1, "A", "n", "n", which makes 5.
  WriteFile("BOARD4.HOF", std::string("~\x01" "Ann", 5));
  OFSTRUCT info;
  const HFILE file = OpenFile(hof_.c_str(), &info, OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 0);
  EXPECT_STREQ(info.szPathName, PathOf("BOARD4.HOF").c_str());
  EXPECT_EQ(_llseek(file, 0, FILE_END), 5);
  // The length was found by moving to the end, so without this step back the read would start
  // there and return nothing.
  EXPECT_EQ(_llseek(file, 0, FILE_BEGIN), 0);
  char buffer[16] = {};
  EXPECT_EQ(_lread(file, buffer, sizeof buffer), 5u) << "a short read returns what there was";
  EXPECT_EQ(std::string(buffer, 5), std::string("~\x01" "Ann", 5));
  EXPECT_EQ(_lwrite(file, "x", 1), kError) << "opened for reading only";
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(_lread(file, buffer, 1), kError) << "a closed handle is stale";
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

TEST_F(FilesTest, FailuresGiveTheErrorCode) {
  OFSTRUCT info;
  EXPECT_EQ(OpenFile(hof_.c_str(), &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, ENOENT);

  const std::string nowhere = root_ + "\\missing\\BOARD4.HOF";
  EXPECT_EQ(OpenFile(nowhere.c_str(), &info, OF_CREATE | OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, ENOENT);

  faults::FailNth(Site::OpenFile, 1);
  EXPECT_EQ(Create(info), HFILE_ERROR);
  EXPECT_NE(info.nErrCode, 0);

  // A folder now has the file's name, so neither reading nor creating can succeed.
  std::filesystem::create_directories(PathOf("BOARD4.HOF"));
  EXPECT_EQ(OpenFile(hof_.c_str(), &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(Create(info), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, EISDIR);
}

TEST_F(FilesTest, ParsingNamesTheFileABareNameStandsForAndTouchesNothing) {
  // OF_PARSE must win even when combined with OF_CREATE. The result is then 0 rather than a
  // handle, so there is nothing to close.
  for (const UINT style : {OF_PARSE, OF_PARSE | OF_CREATE | OF_WRITE}) {
    OFSTRUCT info;
    EXPECT_EQ(OpenFile("BOARD4.HOF", &info, style), 0);
    EXPECT_EQ(info.nErrCode, 0);
    EXPECT_STREQ(info.szPathName, PathOf("BOARD4.HOF").c_str());
    EXPECT_FALSE(std::filesystem::exists(PathOf("BOARD4.HOF"))) << "style " << style;
  }
}

TEST_F(FilesTest, CreatingReplacesTheOldContentOnlyAtClose) {
  WriteFile("BOARD4.HOF", "old content");
  OFSTRUCT info;
  const HFILE file = Create(info);
  ASSERT_NE(file, HFILE_ERROR);
  // The length is given because the content holds a zero byte, where a C string would end after 1
  // character.
  EXPECT_EQ(_lwrite(file, "~\x00", 2), 2u);
  EXPECT_EQ(ReadFile("BOARD4.HOF"), "old content");
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(ReadFile("BOARD4.HOF"), std::string("~\x00", 2));
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"BOARD4.HOF"});
}

TEST_F(FilesTest, AFailedWriteOrRenameKeepsTheOldFileAndIsReportedAtClose) {
  for (const Site site : {Site::WriteFile, Site::ReplaceFile}) {
    WriteFile("BOARD4.HOF", "old content");
    faults::Reset();
    // Set after the old file is in place, so that placing it cannot use up the fault. The write
    // fault waits for the second pass, aiming at a file that already has part of its new content.
    faults::FailNth(site, site == Site::WriteFile ? 2 : 1);
    OFSTRUCT info;
    const HFILE file = Create(info);
    ASSERT_NE(file, HFILE_ERROR);
    _lwrite(file, "ab", 2);
    _lwrite(file, "cd", 2);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(ReadFile("BOARD4.HOF"), "old content");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"BOARD4.HOF"}) << "temporary file left";
  }
}

TEST_F(FilesTest, AProcessKilledBeforeCloseLeavesTheOldFileWhole) {
  WriteFile("BOARD4.HOF", "old content");
  int wrote[2];
  ASSERT_EQ(pipe(wrote), 0);
  // The child reports through the pipe once it has written, so the kill lands between the write
  // and the close. It then pauses with the file still open, and _exit would keep it from running
  // the parent's cleanup, which removes the shared folder.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OFSTRUCT info;
    const HFILE file = Create(info);
    _lwrite(file, "new content", 11);
    (void)!write(wrote[1], "w", 1);
    pause();
    _exit(0);
  }
  char signal = 0;
  ASSERT_EQ(read(wrote[0], &signal, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(wrote[0]);
  close(wrote[1]);
  // Makes sure the child died by the signal and did not end in some other way.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile("BOARD4.HOF"), "old content");
}

TEST_F(FilesTest, OnlyReadingAndCreatingAreOffered) {
  WriteFile("BOARD4.HOF", "old content");
  OFSTRUCT info;
  EXPECT_EQ(OpenFile(hof_.c_str(), &info, OF_WRITE), HFILE_ERROR) << "in place: could tear";
  EXPECT_EQ(info.nErrCode, EINVAL);
  EXPECT_EQ(OpenFile(nullptr, &info, OF_READ), HFILE_ERROR);
  EXPECT_EQ(ReadFile("BOARD4.HOF"), "old content");
}

}  // namespace
