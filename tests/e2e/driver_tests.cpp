// The driver against a program whose behaviour is known: under a private Xvfb it must find the
// window, read its pixels, click and type where it means to, hear the tones, and clean up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "e2e/driver/artifacts.h"
#include "e2e/driver/file_bytes.h"
#include "e2e/driver/picture_recognition.h"
#include "e2e/driver/png_codec.h"
#include "e2e/driver/screen_capture.h"
#include "e2e/driver/screen_expectations.h"
#include "e2e/driver/temp_dir.h"
#include "e2e/driver/x_windows.h"
#include "e2e/driver/xvfb_test.h"
#include "e2e/fixture/fixture_contract.h"

namespace e2e {
namespace {

namespace fx = fixture;

// The common starting point; tests that need another environment, configuration folder or audio
// mode change their own copy.
ProgramOptions FixtureOptions() {
  ProgramOptions options;
  options.executable = E2E_FIXTURE_EXE;
  options.windowTitle = fx::Title;
  return options;
}

// Computes the picture from the contract's Background function, pixel by pixel, so that captures
// are compared with something that never went through the X server.
Image ExpectedPattern() {
  Image image = Image::Filled(fx::Width, fx::Height, 0);
  for (int y = 0; y < fx::Height; ++y) {
    for (int x = 0; x < fx::Width; ++x) image.Set(x, y, fx::Background(x, y));
  }
  return image;
}

// Linux gives the environment a process was started with as NAME=value entries, each ended by a
// NUL. Variables the process sets later need not show up here, which suits a test of what the
// driver passed on.
std::map<std::string, std::string> EnvironmentOf(pid_t pid) {
  std::map<std::string, std::string> variables;
  const std::string raw = ReadFileText("/proc/" + std::to_string(pid) + "/environ");
  for (std::size_t start = 0; start < raw.size();) {
    const std::size_t end = raw.find('\0', start);
    // Without a closing NUL, end is npos and the length is huge; substr then stops at the end of
    // the text.
    const std::string entry = raw.substr(start, end - start);
    const std::size_t equals = entry.find('=');
    // Splits at the first '=', so a value may contain more of them.
    if (equals != std::string::npos) variables[entry.substr(0, equals)] = entry.substr(equals + 1);
    start = end == std::string::npos ? raw.size() : end + 1;
  }
  return variables;
}

// Signal 0 only asks whether the process can be signalled. A refusal for lack of permission still
// means it exists. So does a zombie, so a false answer shows that the process was also reaped.
bool ProcessExists(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// Gives each test a fresh X server with one fixture program running on it and its window found.
// Tests may call Launch again to replace that program.
class FixtureTest : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    // A skip or a failed assertion in the base's SetUp returns only from that function. Without
    // this check Launch would go on with no X session to use.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(Launch(FixtureOptions()));
  }

  // Returns void because the ASSERT macros need it, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  // On a second call the new program starts before the assignment destroys the old one, and only
  // then is its window looked for.
  void Launch(const ProgramOptions& options) {
    program_ = StartProgram(options);
    ASSERT_TRUE(program_);
    const std::optional<XWindow> window = program_->WaitForWindow(X());
    ASSERT_TRUE(window) << "no window \"" << fx::Title << "\" appeared; " << program_->Describe();
    window_ = *window;
  }

  // The text the fixture reported from its text-input events, joined.
  std::string TypedText() const {
    std::string text;
    for (const std::string& line : program_->OutputLines()) {
      // Takes what follows the five characters of "text ", spaces included, and passes over the
      // lines for keys and buttons.
      if (line.rfind("text ", 0) == 0) text += line.substr(5);
    }
    return text;
  }

  // Being a member of the derived class, it is destroyed before the base's X session.
  std::unique_ptr<ProgramUnderTest> program_;
  XWindow window_ = 0;
};

// Reads the same pattern in three ways, from the window, from the screen at the window's place and
// from the root, and expects them to agree with the computed picture.
TEST_F(FixtureTest, FindsTheWindowByTitleAndReadsItsPattern) {
  const std::optional<WindowGeometry> g = GetWindowGeometry(X(), window_);
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->viewable);
  EXPECT_EQ(g->width, fx::Width);
  EXPECT_EQ(g->height, fx::Height);
  EXPECT_EQ(WindowPid(X(), window_), program_->Pid());

  const Image expected = ExpectedPattern();
  // A window can be found before it has painted. This waits for the pattern, and the captures
  // below can then look just once.
  ASSERT_TRUE(AreaBecomes(X(), window_, {0, 0, fx::Width, fx::Height}, expected));
  const std::optional<Image> own = CaptureWindow(X(), window_);
  ASSERT_TRUE(own);
  EXPECT_TRUE(ImagesMatch(*own, expected, "window"));
  // A rectangle across all four quadrants, read from the screen at the window's place.
  const Rect middle{150, 110, 20, 20};
  const std::optional<Image> screenArea = CaptureScreenArea(X(), window_, middle);
  ASSERT_TRUE(screenArea);
  EXPECT_TRUE(ImagesMatch(*screenArea, Crop(expected, middle), "middle"));
  // rootX and rootY are the client area's corner on the root, so this also checks the geometry: a
  // wrong offset would shift the picture.
  const std::optional<Image> onRoot = CaptureScreen(X(), Rect{g->rootX, g->rootY, fx::Width, fx::Height});
  ASSERT_TRUE(onRoot);
  EXPECT_TRUE(ImagesMatch(*onRoot, expected, "root"));

  // The title is right but the pid is not the program's, so the pid alone must rule the window
  // out.
  EXPECT_TRUE(FindWindowsByTitle(X(), fx::Title, program_->Pid() + 100000).empty());
  EXPECT_TRUE(FindWindowsByTitle(X(), "E2E Fixtur").empty());  // exact titles only
}

// The title alone finds both windows, in an order that depends on stacking, so only the pid can
// pick a certain one.
TEST_F(FixtureTest, TwoCopiesAreToldApartByTheirProcess) {
  std::unique_ptr<ProgramUnderTest> second = StartProgram(FixtureOptions());
  ASSERT_TRUE(second);
  const std::optional<XWindow> secondWindow = second->WaitForWindow(X());
  ASSERT_TRUE(secondWindow) << second->Describe();
  EXPECT_NE(*secondWindow, window_);
  EXPECT_EQ(FindWindowsByTitle(X(), fx::Title).size(), 2u);
  EXPECT_EQ(FindWindowByTitle(X(), fx::Title, program_->Pid()), window_);
}

TEST_F(FixtureTest, ClicksLandOnTheirClientPoints) {
  struct Case {
    int x, y, button;
    std::uint32_t marker;
  };
  // The first and last client pixels would show an offset or a click outside the window; (159,
  // 119) and (160, 120) are diagonal neighbours, which would show an error of one pixel.
  const Case cases[] = {
      {0, 0, LeftButton, fx::LeftMarkerColour},
      {159, 119, LeftButton, fx::LeftMarkerColour},
      {160, 120, RightButton, fx::RightMarkerColour},
      {fx::Width - 1, fx::Height - 1, LeftButton, fx::LeftMarkerColour},
      {250, 30, RightButton, fx::RightMarkerColour},
  };
  std::vector<std::string> expectedLines;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click " << c.button << " at " << c.x << ", " << c.y);
    ASSERT_TRUE(Input().Click(window_, c.x, c.y, c.button));
    // The marker shows where the program saw the click, apart from the position it prints.
    EXPECT_TRUE(PixelBecomes(X(), window_, c.x, c.y, c.marker));
    const std::string at = std::to_string(c.button) + " " + std::to_string(c.x) + " " + std::to_string(c.y);
    expectedLines.push_back("down " + at);
    expectedLines.push_back("up " + at);
  }
  // Output comes in order, so once the last line is there the earlier ones are too. Comparing the
  // whole list then also catches extra events: five clicks must give exactly ten lines.
  ASSERT_TRUE(program_->WaitForOutputLine(expectedLines.back())) << program_->Output();
  EXPECT_EQ(program_->OutputLines(), expectedLines);
}

// Checks the two halves of a drag: the program marks the point of the press, while the point of
// the release keeps its background colour.
TEST_F(FixtureTest, PressAndReleaseMayBeAtDifferentPoints) {
  ASSERT_TRUE(Input().PressButton(window_, 10, 20));
  ASSERT_TRUE(Input().ReleaseButton(window_, 300, 200));
  ASSERT_TRUE(program_->WaitForOutputLine("up 1 300 200")) << program_->Output();
  EXPECT_EQ(program_->OutputLines(), (std::vector<std::string>{"down 1 10 20", "up 1 300 200"}));
  EXPECT_TRUE(PixelBecomes(X(), window_, 10, 20, fx::LeftMarkerColour));
  EXPECT_TRUE(PixelBecomes(X(), window_, 300, 200, fx::BottomRightColour));
}

// Each chord is paired with the line the fixture prints for it: the key's name, then the modifiers
// it saw held. Waiting for one line before the next chord ties a failure to its chord.
TEST_F(FixtureTest, KeysAndChordsArriveWithTheirModifiers) {
  const std::pair<const char*, const char*> cases[] = {
      {"F2", "key F2"},
      {"Alt+G", "key G alt"},
      {"Ctrl+Shift+Tab", "key Tab ctrl+shift"},
      {"Return", "key Return"},
      {"Escape", "key Escape"},
  };
  for (const auto& [chord, line] : cases) {
    ASSERT_TRUE(Input().PressKeys(window_, chord)) << chord;
    EXPECT_TRUE(program_->WaitForOutputLine(line)) << chord << " gave:\n" << program_->Output();
  }
  // The name resolves to no keysym, so the call fails without sending a key.
  EXPECT_FALSE(Input().PressKeys(window_, "NoSuchKey"));
}

TEST_F(FixtureTest, TypesTextWithShiftAndCharactersTheKeymapLacks) {
  // Mixes plain keys, shifted ones such as 'H' and '!', a Latin-1 character whose keysym is its
  // own code (0xEB), and the euro sign, which needs a Unicode keysym.
  const std::string text = "Hello, World! 1+1=2 Zo\xC3\xAB \xE2\x82\xAC";  // "... Zoë €"
  ASSERT_TRUE(Input().TypeText(window_, text));
  // The text arrives as separate events, so the joined text is compared again and again until it
  // is complete.
  EXPECT_TRUE(WaitUntil([&] { return TypedText() == text; })) << "typed: " << TypedText();
  // The lead byte announces one more byte that is not there, so decoding fails before anything is
  // typed.
  EXPECT_FALSE(Input().TypeText(window_, "\xC3"));  // cut UTF-8
}

TEST_F(FixtureTest, CapturesAToneAtItsFrequencyAndLength) {
  // Audio() may be null, as it is with AudioMode::Discard, and it is dereferenced below.
  ASSERT_TRUE(program_->Audio());
  ASSERT_TRUE(Input().PressKeys(window_, "t"));
  const std::vector<Note> notes = WaitForNotes(*program_->Audio(), fx::SampleRate, 1);
  ASSERT_EQ(notes.size(), 1u) << DescribeNotes(notes) << "\n" << program_->Describe();
  // The pitch may be off by one percent and the length by 1 ms.
  EXPECT_NEAR(notes[0].frequencyHz, fx::ToneHz, fx::ToneHz * 0.01) << DescribeNotes(notes);
  EXPECT_NEAR(notes[0].lengthMs, fx::ToneMs, 1.0) << DescribeNotes(notes);
}

// The disk driver truncates its file at every open; the pipe keeps each note.
TEST_F(FixtureTest, CapturesEveryNoteOfAFigurePlayedOnReopenedDevices) {
  // This key makes the fixture play a figure of three notes.
  ASSERT_TRUE(Input().PressKeys(window_, "m"));
  const std::vector<Note> notes = WaitForNotes(*program_->Audio(), fx::SampleRate, 3);
  ASSERT_EQ(notes.size(), 3u) << DescribeNotes(notes);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Note i is held against entry i of the figure, so a lost or swapped note shows as a wrong
    // pitch or count.
    EXPECT_NEAR(notes[i].frequencyHz, fx::FigureHz[i], fx::FigureHz[i] * 0.01) << DescribeNotes(notes);
    EXPECT_NEAR(notes[i].lengthMs, fx::FigureNoteMs, 1.0) << DescribeNotes(notes);
  }
  EXPECT_LT(notes[0].startMs, notes[1].startMs);
}

// Covers both ways a program can end: by itself with an exit code, and by a signal. The second
// part needs a new program because the first has quit.
TEST_F(FixtureTest, ReportsTheExitCodeAndAKill) {
  ASSERT_TRUE(Input().PressKeys(window_, "q"));
  const std::optional<ExitStatus> status = program_->WaitForExit();
  ASSERT_TRUE(status) << program_->Describe();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, fx::QuitExitCode);

  std::unique_ptr<ProgramUnderTest> other = StartProgram(FixtureOptions());
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->WaitForWindow(X()));
  // Kept from before the kill, to ask about the process afterwards.
  const pid_t pid = other->Pid();
  // No status within 50 ms shows that the program is still running, so the status below comes from
  // the kill and not from an earlier exit.
  EXPECT_FALSE(other->WaitForExit(Milliseconds(50)));
  const ExitStatus killed = other->Kill();
  EXPECT_FALSE(killed.exited);
  EXPECT_EQ(killed.signal, SIGKILL);
  EXPECT_FALSE(ProcessExists(pid));
}

TEST_F(FixtureTest, ProgramRunsInASealedEnvironment) {
  // Set in the test's own process just around the start, when a child would inherit it, and
  // removed at once so that later programs and tests do not see it.
  setenv("E2E_SHOULD_NOT_LEAK", "1", 1);
  ProgramOptions options = FixtureOptions();
  options.environment = {{"E2E_EXTRA", "yes"}, {"SDL_VIDEODRIVER", "x11"}};
  std::unique_ptr<ProgramUnderTest> sealed = StartProgram(options);
  unsetenv("E2E_SHOULD_NOT_LEAK");
  ASSERT_TRUE(sealed);
  ASSERT_TRUE(sealed->WaitForWindow(X()));
  std::map<std::string, std::string> env = EnvironmentOf(sealed->Pid());
  EXPECT_EQ(env["DISPLAY"], Xvfb().DisplayName());
  EXPECT_EQ(env["SDL_VIDEODRIVER"], "x11");
  EXPECT_EQ(env["SDL_AUDIODRIVER"], "disk");
  EXPECT_EQ(env["E2E_EXTRA"], "yes");
  // Uses count because operator[] would insert an empty entry and could not tell a missing
  // variable from an empty one.
  EXPECT_EQ(env.count("E2E_SHOULD_NOT_LEAK"), 0u);
  EXPECT_EQ(env["XDG_CONFIG_HOME"], sealed->ConfigHome().string());
  EXPECT_EQ(env["HOME"], sealed->HomeDir().string());
  // Compares with the program that SetUp started, which is still running beside this one.
  EXPECT_NE(env["HOME"], EnvironmentOf(program_->Pid())["HOME"]);  // every run has its own
  EXPECT_TRUE(std::filesystem::is_empty(sealed->ConfigHome()));
  struct stat audio {};
  ASSERT_EQ(stat(env["SDL_DISKAUDIOFILE"].c_str(), &audio), 0);
  // The audio file must be a named pipe and not a regular file, which would lose earlier notes
  // when the device is opened again.
  EXPECT_TRUE(S_ISFIFO(audio.st_mode));

  // A given configuration folder is used as it is, for a later run to read.
  const std::optional<TempDir> kept = TempDir::Create("e2e-config");
  ASSERT_TRUE(kept);
  // The folder's owner is declared before the program that uses it and so is destroyed after it.
  options.configHome = kept->Path();
  options.audio = AudioMode::Discard;
  std::unique_ptr<ProgramUnderTest> reusing = StartProgram(options);
  ASSERT_TRUE(reusing);
  ASSERT_TRUE(reusing->WaitForWindow(X()));
  env = EnvironmentOf(reusing->Pid());
  EXPECT_EQ(env["XDG_CONFIG_HOME"], kept->Path().string());
  EXPECT_EQ(env["SDL_AUDIODRIVER"], "dummy");
  EXPECT_EQ(reusing->Audio(), nullptr);
}

// The click adds a marker to the known pattern, and the wait for it makes sure the screenshot is
// taken after the program has drawn it. The file read back must then match the capture.
TEST_F(FixtureTest, SavesAScreenshotAsPngThatReadsBack) {
  ASSERT_TRUE(AreaBecomes(X(), window_, {0, 0, fx::Width, fx::Height}, ExpectedPattern()));
  ASSERT_TRUE(Input().Click(window_, 40, 50));
  ASSERT_TRUE(PixelBecomes(X(), window_, 40, 50, fx::LeftMarkerColour));
  const std::optional<Image> shot = CaptureScreen(X());
  ASSERT_TRUE(shot);
  const std::optional<TempDir> dir = TempDir::Create("e2e-png");
  ASSERT_TRUE(dir);
  const std::filesystem::path file = dir->Path() / "screen.png";
  ASSERT_TRUE(SavePng(file, *shot));
  const std::optional<Image> back = LoadPng(file);
  ASSERT_TRUE(back);
  EXPECT_TRUE(ImagesMatch(*back, *shot, "png"));
}

TEST_F(FixtureTest, RecognisesATileBlittedByTheProgram) {
  const BitmapSet tiles = LoadTileBitmaps();
  // With a bitmap missing from the set, a tile could go unrecognised for a reason that has nothing
  // to do with the program.
  ASSERT_TRUE(tiles.missing.empty());
  for (const char* name : {"T7", "STARSHIP", "T0"}) {
    ProgramOptions options = FixtureOptions();
    // The fixture learns from this variable which bitmap to draw, so each name needs a new launch.
    options.environment = {{fx::BitmapVariable, (SourceBitmapDir() / (std::string(name) + ".bmp")).string()}};
    ASSERT_NO_FATAL_FAILURE(Launch(options));
    // Looks at fresh captures until the tile is recognised over its whole area. An empty result
    // means try again, whether the capture failed or the tile is not fully drawn yet.
    std::optional<std::string> seen = WaitFor<std::string>([&]() -> std::optional<std::string> {
      const std::optional<Image> screen = CaptureWindow(X(), window_);
      if (!screen) return std::nullopt;
      const std::string tile = RecognizeTile(tiles, *screen, fx::BitmapX, fx::BitmapY, WholeTileArea);
      return tile == name ? std::optional(tile) : std::nullopt;
    });
    EXPECT_TRUE(seen) << name << " was not recognised; " << program_->Describe();
    const std::optional<Image> screen = CaptureWindow(X(), window_);
    ASSERT_TRUE(screen);
    EXPECT_EQ(RecognizeTile(tiles, *screen, fx::BitmapX, fx::BitmapY), name);  // inner area
    // One pixel to the right the same tile must not be recognised, so a picture drawn slightly out
    // of place cannot pass.
    EXPECT_EQ(RecognizeTile(tiles, *screen, fx::BitmapX + 1, fx::BitmapY), UnknownPicture);
  }
}

// Makes a wait fail on purpose and checks its message and the two pictures it leaves.
TEST_F(FixtureTest, AFailedWaitSavesWhatItSawAndWhatItExpected) {
  // The pattern has to be on the screen first, or the colour seen at the time-out would depend on
  // how far the program had got.
  ASSERT_TRUE(AreaBecomes(X(), window_, {0, 0, fx::Width, fx::Height}, ExpectedPattern()));
  const std::optional<TempDir> artifacts = TempDir::Create("e2e-artifacts");
  ASSERT_TRUE(artifacts);
  setenv("BEMAZE_E2E_ARTIFACTS", artifacts->Path().c_str(), 1);
  // The pixel keeps its red, so the wait runs out after 100 ms. The result is kept in a variable
  // because asserting on it directly would fail this test.
  const ::testing::AssertionResult result = PixelBecomes(X(), window_, 5, 6, 0x123456, Milliseconds(100));
  unsetenv("BEMAZE_E2E_ARTIFACTS");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("pixel (5, 6) did not become #123456 within 100 ms"), std::string::npos) << message;
  EXPECT_NE(message.find("seen #FF0000, expected #123456"), std::string::npos) << message;
  for (const char* label : {"pixel-actual", "pixel-expected"}) {
    // The file name is made of suite, test and label, so renaming this test means changing the
    // string too.
    const std::filesystem::path file = artifacts->Path() / (std::string("FixtureTest.AFailedWaitSavesWhatItSawAndWhatItExpected-") + label + ".png");
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    const std::optional<Image> saved = LoadPng(file);
    ASSERT_TRUE(saved) << file;
    EXPECT_EQ(saved->At(5, 6), std::string(label) == "pixel-actual" ? fx::TopLeftColour : 0x123456u);
    // The neighbouring pixel is the same in both pictures: the expected one differs from the
    // actual one at the awaited pixel, not all over.
    EXPECT_EQ(saved->At(6, 6), fx::TopLeftColour);
  }
}

// A plain test without the fixture class, since it has to start and end the sessions itself. Both
// are up at the same time, so they cannot share a number.
TEST(XvfbSessionTest, SessionsGetTheirOwnDisplaysAndLeaveNothingBehind) {
  XvfbStart first = XvfbSession::Start();
  if (first.notInstalled) GTEST_SKIP() << first.error;
  XvfbStart second = XvfbSession::Start();
  ASSERT_TRUE(first.session) << first.error;
  ASSERT_TRUE(second.session) << second.error;
  EXPECT_NE(first.session->DisplayNumber(), second.session->DisplayNumber());
  EXPECT_EQ(first.session->X().ScreenWidth(), 1280);
  EXPECT_EQ(first.session->X().ScreenHeight(), 1024);
  // Pids and numbers are copied first because the sessions that hold them are destroyed next.
  const pid_t pids[] = {first.session->ServerPid(), second.session->ServerPid()};
  const int numbers[] = {first.session->DisplayNumber(), second.session->DisplayNumber()};
  first.session.reset();
  second.session.reset();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(ProcessExists(pids[i]));
    // Gone, or already another server's: tests running beside this one take free numbers.
    std::ifstream lock("/tmp/.X" + std::to_string(numbers[i]) + "-lock");
    pid_t holder = 0;
    // A missing lock file makes the read fail, which is fine; a lock that names another process is
    // fine too. Only one that still holds this server's pid is an error.
    EXPECT_FALSE(lock >> holder && holder == pids[i]) << "the lock of :" << numbers[i] << " is still held";
  }
}

}  // namespace
}  // namespace e2e
