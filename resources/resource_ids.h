// The one list of command and control ids: the menu, the accelerators and the dialog templates
// are built from it, and the window and dialog procedures and the tests read it. Where a range
// is named by its first id, the rest follow in the order the comment gives.
#pragma once

#include "engine/game_state.h"  // SoundOn, SoundOff

// The main window's commands ("MAINMENU", "GAMEACC").
inline constexpr int FirstHallOfFameCommand = 270;  // 270 + the board's table index
inline constexpr int NewGameCommand = 1024;
inline constexpr int PreferencesCommand = 1029;
inline constexpr int ComputerPlayersCommand = 1032;
inline constexpr int PicturesCommand = 1034;
inline constexpr int PlayOnlineCommand = 1035;
inline constexpr int ExitCommand = 1040;
inline constexpr int HelpIndexCommand = 1056;
inline constexpr int HelpHowToPlayCommand = 1061;
inline constexpr int HelpCommandsCommand = 1072;
inline constexpr int HelpUsingHelpCommand = 1077;
inline constexpr int AboutCommand = 1088;

// The score panel's PASS button.
inline constexpr int PassButtonId = 222;

// Preferences ("CONCEN").
inline constexpr int BoardSizeGroup = 105;
inline constexpr int FirstBoardSizeButton = 102;  // 102 + the board's table index
inline constexpr int LastBoardSizeButton = 104;
inline constexpr int PlayerCountGroup = 112;
inline constexpr int FirstPlayerCountButton = 106;  // 105 + the number of players
inline constexpr int LastPlayerCountButton = 111;
inline constexpr int SoundGroup = 152;
// The sound setting's two values are the ids of its two buttons.
inline constexpr int SoundOnButton = SoundOn;
inline constexpr int SoundOffButton = SoundOff;
inline constexpr int FirstNameLabel = 113;  // player row i: label 113 + i, field 124 + i
inline constexpr int FirstNameField = 124;

// Computer Players ("COMPUTER"). Player row i: label 301 + i, check box 311 + i; the memory's
// buttons are 321 + its value (Forgetful, Good, Perfect).
inline constexpr int FirstComputerPlayerLabel = 301;
inline constexpr int FirstComputerPlayerCheck = 311;
inline constexpr int ComputerMemoryGroup = 320;
inline constexpr int FirstComputerMemoryButton = 321;
inline constexpr int LastComputerMemoryButton = 323;

// Pictures ("PICTURES") and its folder list ("FOLDERS").
inline constexpr int GamePicturesButton = 331;
inline constexpr int OwnPicturesButton = 332;
inline constexpr int PictureFolderLabel = 333;
inline constexpr int PictureFolderField = 334;
inline constexpr int BrowseFoldersButton = 335;
inline constexpr int PictureCountText = 336;
inline constexpr int FolderPathText = 341;
inline constexpr int FolderListBox = 342;
inline constexpr int FolderPictureCount = 343;

// Play Online ("ONLINE"). Seat row i: its label 361 + i, then its kind's buttons 370 + 3 i +
// the kind (a person elsewhere, here, the computer); board and memory buttons follow their
// group's id in the order of Preferences and Computer Players.
inline constexpr int OnlineBoardGroup = 350;
inline constexpr int FirstOnlineBoardButton = 351;
inline constexpr int LastOnlineBoardButton = 353;
inline constexpr int OnlineSeatCountGroup = 354;
inline constexpr int FirstOnlineSeatCountButton = 355;  // 354 + the number of seats
inline constexpr int LastOnlineSeatCountButton = 360;
inline constexpr int FirstOnlineSeatLabel = 361;
inline constexpr int FirstOnlineSeatKindButton = 370;
inline constexpr int OnlineMemoryGroup = 388;
inline constexpr int FirstOnlineMemoryButton = 389;
inline constexpr int LastOnlineMemoryButton = 391;
inline constexpr int OnlineWatchingCheck = 392;
inline constexpr int OnlineHostButton = 393;
inline constexpr int OnlineCodeLabel = 394;
inline constexpr int OnlineCodeField = 395;
inline constexpr int OnlineJoinButton = 396;
inline constexpr int OnlineWatchButton = 397;
inline constexpr int OnlineStatusText = 398;
inline constexpr int OnlineStartButton = 399;

// The Hall of Fame's name prompt ("NEW_NAME").
inline constexpr int CongratulationsText = 101;
inline constexpr int MadeHallOfFameText = 102;
inline constexpr int NewNameBoardSizeText = 300;
inline constexpr int NewNameBar = 105;
inline constexpr int EnterNameText = 106;
inline constexpr int NewNameField = 400;

// A board's Hall of Fame ("HOF"); place k (0 to 4) of each column is its first id + k.
inline constexpr int HofPlayerHeading = 103;
inline constexpr int HofLapsesHeading = 105;
inline constexpr int HofTimeHeading = 106;
inline constexpr int HofOrderHeading = 139;
inline constexpr int HofTitleText = 400;
inline constexpr int HofTitleFrame = 805;
inline constexpr int HofFirstPlaceNumber = 500;
inline constexpr int HofFirstName = 600;
inline constexpr int HofFirstLapses = 700;
inline constexpr int HofFirstSeconds = 800;
inline constexpr int HofUpperBar = 140;
inline constexpr int HofLowerBar = 141;
