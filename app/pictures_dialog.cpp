// Nothing changes until OK. The count below the folder follows the field as it is typed (the
// files' names are listed, none is read); OK with "My pictures" reads the folder, names in one
// message every file it left out, and keeps the choice for the next deal.
#include "app/pictures_dialog.h"

#include <string>
#include <vector>

#include "app/folder_list.h"
#include "base/own_pictures.h"
#include "base/shell_state.h"
#include "engine/game_state.h"
#include "resources/resource_ids.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/pictures.h"
#include "win/user.h"

using namespace win;

namespace {

constexpr int MaxFolderLength = OFS_MAXPATHNAME - 1;
constexpr std::size_t SkippedNamesShown = 12;

std::string FolderInField(HWND dialog) {
  static char folder[OFS_MAXPATHNAME];
  GetDlgItemText(dialog, PictureFolderField, folder, sizeof folder);
  return folder;
}

bool OwnChosen(HWND dialog) { return IsDlgButtonChecked(dialog, OwnPicturesButton) == BST_CHECKED; }

std::string Number(int value) {
  char text[12];
  wsprintf(text, "%d", value);
  return text;
}

// What the board asks of a folder, and what the folder in the field has: faces by their names,
// a pair of two pictures counting one.
std::string CountText(HWND dialog) {
  const int side = gameState.settings.boardSize;
  const int needed = PairCount(side);
  const std::string board = "A " + Number(side) + "x" + Number(side) + " board needs " +
                            Number(needed) + " pictures.";
  if (!OwnChosen(dialog)) return board;
  std::vector<std::string> names;
  if (!ListFolderPictureNames(FolderInField(dialog).c_str(), &names))
    return "This folder cannot be read. " + board;
  const int found = static_cast<int>(PairPictures(names).size());
  std::string text = Number(found) + (found == 1 ? " picture" : " pictures") + " found. " + board;
  if (found < needed) text += " The game's own pictures fill the rest.";
  if (found > needed) text += " Each deal draws from all of them.";
  return text;
}

void ShowCount(HWND dialog) { SetDlgItemText(dialog, PictureCountText, CountText(dialog).c_str()); }

// In the page the pictures are picked as files, into a folder of the page's own in the browser's
// storage: the field shows it, and only Browse changes what it holds.
std::string PageFolder() {
  char folder[OFS_MAXPATHNAME] = "";
  GetWindowsDirectory(folder, sizeof folder);
  return std::string(folder) + "/Pictures";
}

// The folder's row is for "My pictures" alone.
void EnableFolderRow(HWND dialog) {
  const BOOL own = OwnChosen(dialog);
  const BOOL typed = own && !PicturesChosenAsFiles();
  EnableWindow(GetDlgItem(dialog, PictureFolderLabel), typed);
  EnableWindow(GetDlgItem(dialog, PictureFolderField), typed);
  EnableWindow(GetDlgItem(dialog, BrowseFoldersButton), own);
  ShowCount(dialog);
}

BOOL InitialisePictures(HWND dialog) {
  SendDlgItemMessage(dialog, PictureFolderField, EM_LIMITTEXT, MaxFolderLength, 0);
  SetDlgItemText(dialog, PictureFolderField,
                 PicturesChosenAsFiles() ? PageFolder().c_str() : pictureSettings.folder.c_str());
  CheckRadioButton(dialog, GamePicturesButton, OwnPicturesButton,
                   pictureSettings.ownPictures ? OwnPicturesButton : GamePicturesButton);
  EnableFolderRow(dialog);
  SetFocus(GetDlgItem(dialog, pictureSettings.ownPictures ? OwnPicturesButton : GamePicturesButton));
  return FALSE;  // the focus is set
}

// One message for every file left out, the first dozen by name.
void ReportSkipped(HWND dialog, const std::vector<std::string>& skipped) {
  if (skipped.empty()) return;
  std::string text = skipped.size() == 1 ? "This file was left out:" : "These files were left out:";
  for (std::size_t i = 0; i < skipped.size() && i < SkippedNamesShown; ++i) text += "\n" + skipped[i];
  if (skipped.size() > SkippedNamesShown)
    text += "\nand " + Number(static_cast<int>(skipped.size() - SkippedNamesShown)) + " more.";
  MessageBox(dialog, text.c_str(), "Pictures", MB_OK | MB_ICONEXCLAMATION);
}

// The folder is read now, so a folder that cannot be read is said while the dialog is up to
// choose another; the pictures it had before stay meanwhile.
BOOL AcceptOwnPictures(HWND dialog) {
  const PictureSettings before = pictureSettings;
  pictureSettings = {true, FolderInField(dialog)};
  std::vector<std::string> skipped;
  if (pictureSettings.folder.empty() || !LoadOwnPictures(skipped)) {
    pictureSettings = before;
    MessageBox(dialog, "This folder cannot be read.", "Pictures", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dialog, PictureFolderField));
    return TRUE;
  }
  ReportSkipped(dialog, skipped);
  return FALSE;
}

BOOL AcceptPictures(HWND dialog) {
  const PictureSettings before = pictureSettings;
  if (OwnChosen(dialog)) {
    if (AcceptOwnPictures(dialog)) return TRUE;  // still open
  } else {
    pictureSettings.ownPictures = false;
  }
  const bool changed =
      pictureSettings.ownPictures != before.ownPictures || pictureSettings.ownPictures;
  if (pictureSettings.ownPictures != before.ownPictures || pictureSettings.folder != before.folder)
    shellState.settingsChanged = true;
  EndDialog(dialog, changed ? PicturesChanged : PicturesKept);
  return TRUE;
}

// The browser's storage full or refusing: the pictures stay for this visit only.
void PickPictureFiles(HWND dialog) {
  const int kept = ChoosePictureFiles(PageFolder().c_str());
  if (kept < -1)
    MessageBox(dialog,
               kept == PictureStorageFull
                   ? "The browser's storage is full: the pictures are kept only until this page closes."
                   : "The browser's storage refused the pictures: they are kept only until this page closes.",
               "Pictures", MB_OK | MB_ICONEXCLAMATION);
  ShowCount(dialog);
}

void BrowseFolders(HWND dialog) {
  if (PicturesChosenAsFiles()) {
    PickPictureFiles(dialog);
    return;
  }
  std::string folder = FolderInField(dialog);
  if (!ChooseFolder(dialog, folder)) return;
  SetDlgItemText(dialog, PictureFolderField, folder.c_str());
  ShowCount(dialog);
}

BOOL PicturesDialogCommand(HWND dialog, WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case GamePicturesButton:
    case OwnPicturesButton: EnableFolderRow(dialog); return TRUE;
    case PictureFolderField:
      if (HIWORD(lParam) == EN_CHANGE) ShowCount(dialog);
      return TRUE;
    case BrowseFoldersButton: BrowseFolders(dialog); return TRUE;
    case IDOK: return AcceptPictures(dialog);
    case IDCANCEL: EndDialog(dialog, PicturesKept); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

BOOL PICTURESDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return InitialisePictures(dialog);
    case WM_COMMAND: return PicturesDialogCommand(dialog, wParam, lParam);
    default: return FALSE;
  }
}
