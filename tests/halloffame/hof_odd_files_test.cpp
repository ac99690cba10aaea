// The Hall of Fame files in odd places: deep folders, a file where the folder should be, a FIFO
// or a read-only file in place of BOARD4.HOF. Each message names the real path with "/".
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "halloffame/endings_fixture.h"
#include "win/faults.h"

namespace endingstest {
namespace {

using namespace win;
namespace fs = std::filesystem;

// Each test moves the config home through XDG_CONFIG_HOME after the program has started, prepares
// what lies there, and then saves. The fixture leaves one unsaved 4x4 result, so a save has
// something to write to BOARD4.HOF. SaveAndTakeMessage runs the save and hands back the text of
// its message box, which must name the path under the new home. A refused save has to leave
// whatever was at that path in place.
class HallOfFameOddFilesTest : public EndingsTest {
 protected:
  void SetUp() override {
    EndingsTest::SetUp();
    Start();
    AddResult(hallOfFame[0], Entry("Ann", 1, 2));
  }
  // The message the next save shows, or "" when it shows none.
  std::string SaveAndTakeMessage(int expectedResult) {
    std::string shown;
    // This step may go unused, since a save that succeeds shows no message.
    WhileModal({[this, &shown] {
      shown = MessageText();
      PressKey(VK_RETURN);
    }});
    EXPECT_EQ(SaveHallOfFame(), expectedResult);
    // An empty list drops an unused step, which would otherwise hold a reference to the local
    // string after this method returns.
    WhileModal({});
    return shown;
  }
  // Two parent_path calls are needed because the first takes off only a trailing slash:
  // "/x/bemazement/" becomes "/x/bemazement", and then "/x".
  std::string Home() const { return fs::path(ConfigPath("")).parent_path().parent_path(); }
};

TEST_F(HallOfFameOddFilesTest, ADeepFolderLoadsAndSavesLikeAnyOther) {
  // Each round adds 201 characters, so the path ends between 3800 and 4000. With the 22 of
  // "/bemazement/BOARD4.HOF" it stays under Linux's limit of 4096, and each folder name stays
  // under 255.
  std::string deep = Home();
  while (deep.size() < 3800) deep += "/" + std::string(200, 'h');
  setenv("XDG_CONFIG_HOME", deep.c_str(), 1);
  fs::create_directories(deep + "/bemazement");
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before the load reads it.
  std::ofstream(deep + "/bemazement/BOARD6.HOF", std::ios::binary)
      << HofFileBytes(1, {{"Old", 9, 99}});

  EXPECT_EQ(LoadHallOfFame(1), 1);
  EXPECT_STREQ(hallOfFame[1].entries[0].name, "Old");
  // Only the 4x4 table has a new result; the 6x6 one was merely loaded.
  EXPECT_EQ(SaveAndTakeMessage(1), "");
  std::ifstream saved(deep + "/bemazement/BOARD4.HOF", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
            HofFileBytes(1, {{"Ann", 1, 2}}));
}

struct RefusedSave {
  const char* what;
  // What it returns becomes XDG_CONFIG_HOME, which need not be the folder it was given, nor exist.
  std::function<std::string(const std::string& home)> prepare;  // gives the config home
  std::function<std::string(const std::string& path)> message;
};

TEST_F(HallOfFameOddFilesTest, ARefusedSaveNamesTheRealPathAndTheRealReason) {
  const RefusedSave cases[] = {
      {"a file where the folder should be",
       [](const std::string& home) {
         // A plain file takes the folder's name, so the system refuses the path with errno 20,
         // ENOTDIR.
         std::ofstream(home + "/bemazement") << "x";
         return home;
       },
       [](const std::string& path) { return "Error 20 creating " + path + "."; }},
      {"a path longer than the system takes",
       [](const std::string& home) {
         // Going past 4096 characters makes the system refuse the path with errno 36,
         // ENAMETOOLONG. The folders are not created, as the length alone decides.
         std::string deep = home;
         while (deep.size() < 4200) deep += "/" + std::string(200, 'x');
         return deep;
       },
       [](const std::string& path) { return "Error 36 creating " + path + "."; }},
      {"a FIFO in the file's place",
       [](const std::string& home) {
         fs::create_directories(home + "/bemazement");
         // With no reader, an ordinary blocking open of a FIFO for writing would wait forever, so
         // the save has to report it instead.
         mkfifo((home + "/bemazement/BOARD4.HOF").c_str(), 0600);
         return home;
       },
       [](const std::string& path) { return "Error writing " + path + "."; }},
      {"a read-only file",
       [](const std::string& home) {
         fs::create_directories(home + "/bemazement");
         std::ofstream(home + "/bemazement/BOARD4.HOF") << "old";
         // Renaming a new file over this one would succeed despite its mode, since that needs
         // write permission on the folder only; the inode check below would notice it.
         chmod((home + "/bemazement/BOARD4.HOF").c_str(), 0444);
         return home;
       },
       [](const std::string& path) { return "Error writing " + path + "."; }},
  };
  int n = 0;
  for (const RefusedSave& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own keeps one case's files out of the next. The result itself is added once
    // in SetUp, so it must stay pending through each refused save.
    const std::string home = Home() + "/case" + std::to_string(++n);
    fs::create_directories(home);
    const std::string configHome = c.prepare(home);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    const std::string path = configHome + "/bemazement/BOARD4.HOF";
    // lstat looks at the entry itself. If it fails before the save, it must fail afterwards too,
    // so a refused save leaves no new file at the path.
    struct stat before {};
    const bool existed = lstat(path.c_str(), &before) == 0;

    EXPECT_EQ(SaveAndTakeMessage(0), c.message(path));

    struct stat after {};
    EXPECT_EQ(lstat(path.c_str(), &after) == 0, existed);
    if (existed) {
      EXPECT_EQ(after.st_ino, before.st_ino) << "the old file was replaced";
    }
    EXPECT_EQ(faults::OpenFileHandles(), 0);
  }
}

}  // namespace
}  // namespace endingstest
