#include "support/program_fixture.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/own_pictures.h"
#include "base/shell_state.h"
#include "app/startup.h"
#include "backend/headless/headless_document.h"
#include "engine/computer_player.h"
#include "engine/deal.h"
#include "engine/game_state.h"
#include "halloffame/hall_of_fame.h"
#include "online/room_client.h"
#include "ui/about_box.h"
#include "ui/report_box.h"
#include "win/faults.h"
#include "win/gdi.h"
#include "testing/headless.h"
#include "win/kernel.h"
#include "win/menu.h"
#include "win/sound.h"
#include "win/user.h"

namespace programtest {
namespace {

using namespace win;

// The modal steps run from a timer of their own: while a modal loop waits, the virtual clock
// jumps to the next due timer, and this one is due every millisecond.
constexpr UINT StepTickMs = 1;
constexpr DWORD ModalPatienceMs = 60000;
constexpr int PumpLimit = 1000000;  // messages in one Pump(): more means a paint that never ends

struct ModalSteps {
  std::deque<std::function<void()>> steps;
  DWORD waitedMs = 0;
  bool insideStep = false;
};
ModalSteps modal;

// A dialog or message box is up when the main window is disabled or not the active one.
bool ModalLoopWaiting() {
  HWND main = shellState.mainWindow;
  return IsWindow(main) && (!IsWindowEnabled(main) || GetActiveWindow() != main);
}

void ModalTick(HWND, UINT, UINT, DWORD) {
  if (!ModalLoopWaiting()) return;
  if (!modal.steps.empty()) {
    std::function<void()> step = std::move(modal.steps.front());
    modal.steps.pop_front();
    modal.insideStep = true;
    step();
    modal.insideStep = false;
    modal.waitedMs = 0;
    return;
  }
  modal.waitedMs += StepTickMs;
  if (modal.waitedMs >= ModalPatienceMs) {
    ADD_FAILURE() << "a modal loop waited a virtual minute with no step left; ending it";
    modal.waitedMs = 0;
    PostQuitMessage(0);
  }
}

}  // namespace

void ProgramTest::SetUp() {
  char pattern[] = "/tmp/bemaze-program-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root_ = pattern;
  setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  ResetPlatformAndProgram();
}

void ProgramTest::TearDown() {
  ResetPlatformAndProgram();  // drops a program still running without a message
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

// The program's records as the statics start them, the platform as a new process finds it.
void ProgramTest::ResetPlatformAndProgram() {
  FreeOwnPictures();  // a test that ended running leaves them
  pictureSettings = PictureSettings{};
  headless::Reset();
  GdiResetForTests();
  faults::Reset();
  WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr);  // a new process keeps no file
  sound_test::ClearPlayedNotes();
  backend::headless::SetDocumentViewerAvailable(true);
  backend::headless::ClearOpenedDocuments();
  modal = ModalSteps{};
  gameState = StartingGameState();
  computerSettings = DefaultComputerSettings;
  shellState = ShellState{};
  drawingSet = SharedDrawingSet{};
  for (HallOfFameTable& table : hallOfFame) table = HallOfFameTable{};
  reportBoxState = ReportBoxState{};  // its class registration went with the platform
  aboutBoxState = AboutBoxState{};
  ResetRandomSeedForTesting();
  ForgetRoom();
  running_ = false;
  exitCode_ = -1;
}

std::string ProgramTest::ConfigPath(const std::string& name) const {
  return root_ + "/bemazement/" + name;
}

void ProgramTest::WriteConfigFile(const std::string& name, const std::string& bytes) const {
  // Made as the game makes it: the player's alone, whatever the umask, or nothing is saved.
  if (std::filesystem::create_directories(root_ + "/bemazement"))
    std::filesystem::permissions(root_ + "/bemazement", std::filesystem::perms::owner_all);
  std::ofstream(ConfigPath(name), std::ios::binary) << bytes;
  // Written behind the platform's back, perhaps within the same tick of the file clock.
  WritePrivateProfileString(nullptr, nullptr, nullptr, name.c_str());
}

std::string ProgramTest::ReadConfigFile(const std::string& name) const {
  std::ifstream in(ConfigPath(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ProgramTest::ConfigFileExists(const std::string& name) const {
  return std::filesystem::exists(ConfigPath(name));
}

void ProgramTest::Start() {
  ResetPlatformAndProgram();
  if (display_) headless::SetDisplayFacts(*display_);
  objectsAtStart_ = GdiLiveObjectCount();
  SetTimer(HWND{}, 0, StepTickMs, ModalTick);
  HWND main = StartBemazement(HINSTANCE(std::uint16_t{1}), HINSTANCE{}, SW_SHOWNORMAL);
  ASSERT_TRUE(main) << "the main window was not created";
  running_ = true;
  Pump();
}

HWND ProgramTest::MainWindow() const { return shellState.mainWindow; }

void ProgramTest::Pump() {
  MSG message;
  for (int handled = 0; PeekMessage(&message, HWND{}, 0, 0, PM_REMOVE); ++handled) {
    if (message.message == WM_QUIT) {
      running_ = false;
      exitCode_ = message.wParam;
      return;
    }
    if (handled == PumpLimit) {
      ADD_FAILURE() << "messages never stop coming (last: " << message.message << ")";
      return;
    }
    HandleLoopMessage(message);
  }
}

void ProgramTest::AdvanceClock(DWORD ms) {
  headless::AdvanceClock(ms);
  PumpUnlessInStep();
}

void ProgramTest::Command(int id) {
  PostMessage(shellState.mainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
  PumpUnlessInStep();
}

int ProgramTest::Close() {
  HWND main = shellState.mainWindow;
  PostMessage(main, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(running_) << "no quit message after WM_CLOSE";
  EXPECT_FALSE(IsWindow(main)) << "the main window is still there";
  EXPECT_EQ(GdiLiveObjectCount(), objectsAtStart_) << "GDI objects left behind";
  running_ = false;
  return exitCode_;
}

void ProgramTest::PumpUnlessInStep() {
  if (!modal.insideStep) Pump();
}

void ProgramTest::Click(HWND window, int x, int y) {
  headless::Click(window, x, y);
  PumpUnlessInStep();
}

void ProgramTest::ClickItem(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  ASSERT_TRUE(item) << "no control " << id;
  RECT r;
  GetClientRect(item, &r);
  Click(item, r.right / 2, r.bottom / 2);
}

void ProgramTest::PressKey(UINT virtualKey, unsigned mods) {
  headless::Key(backend::EventType::KeyDown, virtualKey, mods);
  headless::Key(backend::EventType::KeyUp, virtualKey, mods);
  PumpUnlessInStep();
}

void ProgramTest::Type(const std::string& cp1252) {
  for (char c : cp1252) headless::Text(static_cast<unsigned char>(c));
  PumpUnlessInStep();
}

void ProgramTest::WhileModal(std::vector<std::function<void()>> steps) {
  for (auto& step : steps) modal.steps.push_back(std::move(step));
  modal.waitedMs = 0;
}

std::size_t ProgramTest::ModalStepsLeft() const { return modal.steps.size(); }

HWND ProgramTest::ActiveWindow() const { return GetActiveWindow(); }

std::vector<std::string> ProgramTest::ItemTexts(HWND dialog) const {
  std::vector<std::string> texts;
  for (HWND item = GetWindow(dialog, GW_CHILD); item; item = GetWindow(item, GW_HWNDNEXT)) {
    // Whole, however long: messages may name deep paths.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(item)) + 1, '\0');
    const int copied = GetWindowText(item, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied));
    texts.push_back(text);
  }
  return texts;
}

std::uint32_t ProgramTest::Pixel(HWND window, int x, int y) const {
  POINT point{x, y};
  if (!ClientToScreen(window, &point)) return NoPixel;
  std::uint32_t pixel = 0;
  return headless::DesktopPixel(point.x, point.y, pixel) ? pixel : NoPixel;
}

}  // namespace programtest
