// The program as a player installs it: `cmake --install` of this build into a fresh prefix,
// then the installed bemaze started and checked as the start scenario checks the built one,
// with its help pages found beside it and the desktop's menu entry and icons in place.
#include <algorithm>
#include <utility>

#include "e2e/driver/child_process.h"
#include "e2e/driver/file_bytes.h"
#include "e2e/game/fake_viewer.h"
#include "e2e/game/game_test.h"
#include "e2e/game/start_screen.h"

namespace e2e::game {
namespace {

constexpr std::chrono::milliseconds InstallTimeout{60000};

// Width and height from a PNG file's signature and IHDR chunk.
std::optional<std::pair<int, int>> PngSize(const std::vector<std::uint8_t>& file) {
  static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The size test must come first: it keeps the comparison and the reads below within the file. 24
  // bytes are the signature (8), the chunk's length (4) and type (4), then width and height (4
  // each).
  if (file.size() < 24 || !std::equal(std::begin(signature), std::end(signature), file.begin())) return std::nullopt;
  if (std::string(file.begin() + 12, file.begin() + 16) != "IHDR") return std::nullopt;
  // Joins four bytes, highest first: 00 00 00 30 in hexadecimal gives 48.
  auto big = [&](std::size_t at) { return file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3]; };
  return std::pair<int, int>{big(16), big(20)};
}

// Runs a full install before each test, into a prefix that belongs to that test alone, so no test
// sees files another one left or changed.
class InstallTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before going on to install.
    if (IsSkipped() || HasFatalFailure()) return;
    std::optional<TempDir> dir = TempDir::Create("bemaze-install");
    ASSERT_TRUE(dir);
    prefix_.emplace(std::move(*dir));
    SpawnRequest install;
    install.executable = CMAKE_COMMAND;
    install.arguments = {"--install", BEMAZE_BUILD_DIR, "--prefix", prefix_->Path().string()};
    install.environment = {"PATH=/usr/bin:/bin"};
    // The error output goes to a file so that the assertion below can quote it when the install
    // fails.
    install.stderrFile = prefix_->Path() / "install-errors.txt";
    std::string error;
    std::unique_ptr<ChildProcess> process = ChildProcess::Spawn(install, &error);
    ASSERT_TRUE(process) << error;
    const std::optional<ExitStatus> status = process->WaitForExit(InstallTimeout);
    ASSERT_TRUE(status && status->exited && status->code == 0)
        << "cmake --install failed: " << ReadFileText(prefix_->Path() / "install-errors.txt");
  }

  // The argument must not start with a slash: joining an absolute path would discard the prefix
  // and look at the system's own files.
  std::filesystem::path Installed(const std::string& relative) const { return prefix_->Path() / relative; }

  std::optional<TempDir> prefix_;
};

TEST_F(InstallTest, InstalledFilesAreInPlace) {
  EXPECT_NE(ReadFileText(Installed("share/bemazement/help/index.html")).find("<html"), std::string::npos);
  const std::string entry = ReadFileText(Installed("share/applications/bemazement.desktop"));
  EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos) << entry;
  // The leading line feed ties the key to the start of a line, so "TryExec=bemaze" would not do.
  // The end is left open for arguments, whereas the Icon value below must match whole.
  EXPECT_NE(entry.find("\nExec=bemaze"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=bemazement\n"), std::string::npos) << entry;
  for (int size : {16, 24, 32, 48, 64, 128}) {
    const std::string name = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                             "/apps/bemazement.png";
    const std::optional<std::vector<std::uint8_t>> file = ReadFileBytes(Installed(name));
    // Fatal, because the next line dereferences the result; a wrong size further down is only
    // noted, and the remaining icons are still checked.
    ASSERT_TRUE(file) << "nothing at " << name;
    const std::optional<std::pair<int, int>> icon = PngSize(*file);
    ASSERT_TRUE(icon) << name << " is no PNG";
    EXPECT_EQ(*icon, std::make_pair(size, size)) << name;
  }
}

TEST_F(InstallTest, InstalledProgramStartsAsTheBuiltOneAndFindsItsHelp) {
  std::unique_ptr<FakeViewer> viewer = FakeViewer::Create();
  ASSERT_TRUE(viewer);
  GameStart start;
  // BEMAZE_INSTALL_BINDIR is joined to the text at compile time and has to be relative to the
  // prefix, as Installed requires.
  start.executable = Installed(BEMAZE_INSTALL_BINDIR "/bemaze").string();
  start.environment = {viewer->PathVariable()};
  std::unique_ptr<GameSession> game = StartGame(start);
  ASSERT_TRUE(game);
  // CheckStartScreen returns nothing, so the macro is what stops this test after a fatal failure
  // inside it. The true also has the clock watched.
  ASSERT_NO_FATAL_FAILURE(CheckStartScreen(*game, true)) << game->Describe();
  ASSERT_TRUE(game->Command(MenuCommand::Index));
  const std::optional<std::string> url = viewer->NextOpened();
  ASSERT_TRUE(url) << game->Describe();
  // canonical resolves symbolic links, so the URL is compared with the folder's real path; it
  // throws if the help folder does not exist.
  const std::string helpFolder = std::filesystem::canonical(Installed("share/bemazement/help")).string();
  EXPECT_EQ(*url, "file://" + helpFolder + "/index.html") << "the installed pages, not the source tree's";
  ASSERT_TRUE(game->Command(MenuCommand::Exit));
  const std::optional<ExitStatus> status = game->Program().WaitForExit();
  ASSERT_TRUE(status) << game->Describe();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
}

}  // namespace
}  // namespace e2e::game
