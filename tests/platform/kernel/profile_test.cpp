/*
 * Checks how the private profile functions read and write Bemaze.ini. The reading tests put exact
 * bytes into the file and ask for values through the Get functions; the writing tests call the
 * Write functions and compare the whole file byte for byte, since line order, spelling and CR LF
 * ends are part of what is promised. The failure tests make a write fail through injected faults,
 * refused values or file permissions, then check that it returned false and that what was there
 * before is still there.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "tests/platform/kernel/config_folder.h"
#include "win/kernel.h"

namespace {

using namespace win;
using faults::Site;

class ProfileTest : public ConfigFolderTest {
 protected:
  // The buffer starts full of '#', so a result without its terminating zero would show up as
  // trailing '#' characters. The returned count must be the length of the text without that zero,
  // also when the text was cut to fit.
  std::string ReadString(const char* section, const char* key, const char* fallback,
                         int size = 64) {
    std::string buffer(static_cast<std::size_t>(size), '#');
    const int copied =
        GetPrivateProfileString(section, key, fallback, buffer.data(), size, "Bemaze.ini");
    EXPECT_EQ(copied, lstrlen(buffer.c_str()));
    return buffer.c_str();
  }
  UINT ReadInt(const char* key, int fallback) {
    return GetPrivateProfileInt("Bemazement", key, fallback, "Bemaze.ini");
  }
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefaults) {
  EXPECT_EQ(ReadInt("BoardSize", 4), 4u);
  EXPECT_EQ(ReadString("Bemazement", "Player1", "Player1"), "Player1");
  EXPECT_TRUE(FolderEntries().empty()) << "reading must not create the folder's files";

  WriteFile("Bemaze.ini", "[Other]\r\nBoardSize=8\r\n");
  EXPECT_EQ(ReadInt("BoardSize", 4), 4u) << "a key of another section does not count";
  WriteFile("Bemaze.ini", "[Bemazement]\r\nNumPlayer=3\r\n");
  EXPECT_EQ(ReadInt("BoardSize", 4), 4u);
  // A null default reads as an empty string.
  EXPECT_EQ(ReadString("Bemazement", "Player2", nullptr), "");
}

TEST_F(ProfileTest, IntegersAreTheDecimalNumberAtTheStartOfTheValue) {
  struct Case {
    const char* value;
    UINT expected;
  };
  // Reading stops at the first character that is no digit, so "0x10" gives 0, and a blank after
  // the sign leaves no number. Too large a number is held at INT_MAX, and -3 comes back wrapped
  // into a UINT. An empty value gives 0, not the fallback 150, because the key is present.
  const Case cases[] = {
      {"6abc", 6},  {"x", 0},       {"", 0},           {"  151  ", 151},
      {"-3", static_cast<UINT>(-3)}, {"0x10", 0},   {"99999999999", static_cast<UINT>(INT_MAX)},
      {"- 5", 0},
  };
  for (const Case& c : cases) {
    WriteFile("Bemaze.ini", std::string("[Bemazement]\nSound=") + c.value + "\n");
    EXPECT_EQ(ReadInt("Sound", 150), c.expected) << '"' << c.value << '"';
  }
}

TEST_F(ProfileTest, ReadingTrimsBlanksMatchesWithoutCaseAndTakesBothLineEnds) {
  // The line ends are mixed on purpose, and the section name has blanks inside its brackets. Of
  // two equal keys the first counts, and only the first section of a name is searched, so Player4
  // falls back to its default.
  WriteFile("Bemaze.ini",
            "; settings\n"
            "  [ bemazement ]  \r\n"
            "player1 =  Ann Lee  \r\n"
            "Player2=\n"
            "Player3=first\n"
            "PLAYER3=second\n"
            "[Bemazement]\n"
            "Player4=in a second section of the same name\n");
  EXPECT_EQ(ReadString("BEMAZEMENT", "Player1", "d"), "Ann Lee");
  EXPECT_EQ(ReadString("Bemazement", "Player2", "d"), "") << "present but empty is not missing";
  EXPECT_EQ(ReadString("Bemazement", "Player3", "d"), "first");
  EXPECT_EQ(ReadString("Bemazement", "Player4", "d"), "d");
}

TEST_F(ProfileTest, TheBufferSizeCountsTheTerminatingZero) {
  WriteFile("Bemaze.ini", "[Bemazement]\nPlayer1=Fourteen chars\n");
  // The value has 14 characters: a buffer of 14 takes 13 of them and the zero, and a buffer of 1
  // has room for the zero alone.
  EXPECT_EQ(ReadString("Bemazement", "Player1", "", 14), "Fourteen char");
  EXPECT_EQ(ReadString("Bemazement", "Player1", "", 1), "");
  // With a size of 0 not even the zero may be written.
  char untouched = '#';
  EXPECT_EQ(GetPrivateProfileString("Bemazement", "Player1", "", &untouched, 0, "Bemaze.ini"), 0);
  EXPECT_EQ(untouched, '#');
}

TEST_F(ProfileTest, WritingTheTenSettingsGivesExactlyTheirLines) {
  const char* const keys[][2] = {
      {"BoardSize", "4"},       {"NumPlayer", "1"},       {"Sound", "151"},
      {"Player1", "Player1"},   {"Player2", "Player2"},   {"Player3", "Player3"},
      {"Player4", "Player4"},   {"Player5", "Player5"},   {"Player6", "Player6"},
  };
  // Each pass is a write of its own. The first starts the section, and each later key is added at
  // its end, so the file's order is the order of the calls.
  for (const auto& [key, value] : keys) {
    ASSERT_TRUE(WritePrivateProfileString("Bemazement", key, value, "Bemaze.ini"));
  }
  EXPECT_EQ(ReadFile("Bemaze.ini"),
            "[Bemazement]\r\nBoardSize=4\r\nNumPlayer=1\r\nSound=151\r\n"
            "Player1=Player1\r\nPlayer2=Player2\r\nPlayer3=Player3\r\n"
            "Player4=Player4\r\nPlayer5=Player5\r\nPlayer6=Player6\r\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Bemaze.ini"});
  struct stat folder {};
  ASSERT_EQ(stat(Folder().c_str(), &folder), 0);
  // The mask drops the file type bits; what remains says that only the owner may list, enter or
  // change the folder.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// Several keys go to the file in one replacement, so a crash leaves the old file or the new.
TEST_F(ProfileTest, EntriesWrittenTogetherReplaceTheFileOnceAndAllOrNothing) {
  WriteFile("Bemaze.ini", "; kept\r\n[Bemazement]\r\nSound=150\r\n");
  const PROFILEENTRY entries[] = {{"BoardSize", "8"}, {"Sound", "151"}, {"Player1", "Ann"}};
  faults::Reset();
  ASSERT_TRUE(WritePrivateProfileEntries("Bemazement", entries, 3, "Bemaze.ini"));
  EXPECT_EQ(faults::CallCount(Site::ReplaceFile), 1);
  // Sound is changed where it stands, while the two missing keys are added at the section's end in
  // the order of the entries.
  EXPECT_EQ(ReadFile("Bemaze.ini"),
            "; kept\r\n[Bemazement]\r\nSound=151\r\nBoardSize=8\r\nPlayer1=Ann\r\n");

  // The good entry comes first, so a function that wrote entries as it went would already have
  // stored BoardSize=4 before refusing the second.
  const PROFILEENTRY withABadOne[] = {{"BoardSize", "4"}, {"Player2", "two\nlines"}};
  EXPECT_FALSE(WritePrivateProfileEntries("Bemazement", withABadOne, 2, "Bemaze.ini"));
  EXPECT_EQ(ReadInt("BoardSize", 0), 8u) << "nothing is written when one entry is refused";
}

// An entry only for where the key is missing leaves a value present as it is, odd or not, and is
// added in its turn where the key is missing.
TEST_F(ProfileTest, AnEntryOnlyForAMissingKeyLeavesAPresentOneAsItIs) {
  WriteFile("Bemaze.ini", "[Bemazement]\r\nsound = 1 5 0\r\nPlayer1=Zed\r\n");
  // The third field asks for the entry only where the key is missing. Player1 leaves it out, which
  // makes it zero, so Zed is replaced; Sound matches the present "sound" without regard to case,
  // and that line keeps its spelling and blanks.
  const PROFILEENTRY entries[] = {{"BoardSize", "4", TRUE},
                                  {"Sound", "150", TRUE},
                                  {"Player1", "Ann"},
                                  {"Player2", "Player2", TRUE}};
  ASSERT_TRUE(WritePrivateProfileEntries("Bemazement", entries, 4, "Bemaze.ini"));
  EXPECT_EQ(ReadFile("Bemaze.ini"),
            "[Bemazement]\r\nsound = 1 5 0\r\nPlayer1=Ann\r\nBoardSize=4\r\nPlayer2=Player2\r\n");
}

TEST_F(ProfileTest, AWriteKeepsEveryOtherLineInItsPlace) {
  WriteFile("Bemaze.ini",
            "; kept\n"
            "[Colours]\n"
            "Back=blue\n"
            "\n"
            "[Bemazement]\n"
            "Sound = 150\n"
            "; a note about players\n"
            "NumPlayer=2\n"
            "\n"
            "[Last]\n"
            "x=1");
  // The whole line is replaced, so it takes the caller's spelling of the key and loses the blanks
  // around the equals sign.
  ASSERT_TRUE(WritePrivateProfileString("Bemazement", "SOUND", "151", "Bemaze.ini"));
  // A new key goes after the section's last line that is not blank, here NumPlayer=2, so the blank
  // line still parts it from [Last].
  ASSERT_TRUE(WritePrivateProfileString("bemazement", "Player1", "Ann", "Bemaze.ini"));
  // A new section goes to the end behind a blank line. The last line, x=1, had no line end and
  // must get one first.
  ASSERT_TRUE(WritePrivateProfileString("New", "Key", "v", "Bemaze.ini"));
  EXPECT_EQ(ReadFile("Bemaze.ini"),
            "; kept\r\n"
            "[Colours]\r\n"
            "Back=blue\r\n"
            "\r\n"
            "[Bemazement]\r\n"
            "SOUND=151\r\n"
            "; a note about players\r\n"
            "NumPlayer=2\r\n"
            "Player1=Ann\r\n"
            "\r\n"
            "[Last]\r\n"
            "x=1\r\n"
            "\r\n"
            "[New]\r\n"
            "Key=v\r\n");
}

TEST_F(ProfileTest, AFailedWriteLeavesTheOldFileAndReturnsFalse) {
  const std::string old = "[Bemazement]\r\nSound=150\r\n";
  // One round for each step of a save: opening, writing and replacing. The old file is put back
  // before the fault is set, so that the fault hits the save and not the preparation.
  for (const Site site : {Site::OpenFile, Site::WriteFile, Site::ReplaceFile}) {
    WriteFile("Bemaze.ini", old);
    faults::Reset();
    faults::FailNth(site, 1);
    EXPECT_FALSE(WritePrivateProfileString("Bemazement", "Sound", "151", "Bemaze.ini"));
    EXPECT_EQ(ReadFile("Bemaze.ini"), old);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Bemaze.ini"}) << "temporary file left";
  }
}

TEST_F(ProfileTest, ValuesTheFileCannotHoldAreRefused) {
  const std::string old = "[Bemazement]\r\nPlayer1=Ann\r\n";
  WriteFile("Bemaze.ini", old);
  // The line break would end the value early and make [Evil] a section of its own.
  EXPECT_FALSE(WritePrivateProfileString("Bemazement", "Player1", "Ann\r\n[Evil]", "Bemaze.ini"));
  // Written out, this would be "A=B=x", which reads back as another key, A.
  EXPECT_FALSE(WritePrivateProfileString("Bemazement", "A=B", "x", "Bemaze.ini"));
  EXPECT_FALSE(WritePrivateProfileString("Bemaze]ment", "Player1", "x", "Bemaze.ini"));
  // On Windows a null key deletes the whole section; here the call is refused and the section
  // stays.
  EXPECT_FALSE(WritePrivateProfileString("Bemazement", nullptr, "x", "Bemaze.ini"));
  EXPECT_EQ(ReadFile("Bemaze.ini"), old);
}

TEST_F(ProfileTest, AFolderThatCannotBeCreatedFailsTheWrite) {
  const std::string blocker = root_ + "/file";
  std::ofstream(blocker) << "not a folder";
  // A path below a regular file cannot be created by any user, so this fails for root as well.
  // Reading from there gives the default.
  setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
  EXPECT_FALSE(WritePrivateProfileString("Bemazement", "Sound", "151", "Bemaze.ini"));
  EXPECT_EQ(GetPrivateProfileInt("Bemazement", "Sound", 150, "Bemaze.ini"), 150u);
}

TEST_F(ProfileTest, AnUnreadableOrOddFileIsNeverReplaced) {
  // A folder stands where the file should be: the write must fail and leave it standing.
  std::filesystem::create_directories(PathOf("Bemaze.ini"));
  EXPECT_FALSE(WritePrivateProfileString("Bemazement", "Sound", "151", "Bemaze.ini"));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("Bemaze.ini")));
}

TEST_F(ProfileTest, AReadOnlyFolderFailsTheWriteAndKeepsTheFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string old = "[Bemazement]\r\nSound=150\r\n";
  WriteFile("Bemaze.ini", old);
  // Without the write bit no temporary file can be created in the folder, though Bemaze.ini itself
  // is still writable.
  ASSERT_EQ(chmod(Folder().c_str(), 0500), 0);
  EXPECT_FALSE(WritePrivateProfileString("Bemazement", "Sound", "151", "Bemaze.ini"));
  // The write bit comes back at once, since without it nothing in the folder could be removed.
  chmod(Folder().c_str(), 0700);
  EXPECT_EQ(ReadFile("Bemaze.ini"), old);
}

TEST_F(ProfileTest, ANameWithAFolderIsUsedAsItStands) {
  // The backslash counts as a folder separator, so the file appears as elsewhere.ini in root_ and
  // not in the config folder.
  const std::string path = root_ + "\\elsewhere.ini";
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "7", path.c_str()));
  std::ifstream in(root_ + "/elsewhere.ini");
  EXPECT_TRUE(in.good());
  EXPECT_EQ(GetPrivateProfileInt("S", "K", 0, path.c_str()), 7u);
}

}  // namespace
