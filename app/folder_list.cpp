/*
 * Runs a modal dialog that walks the folder tree and hands back the folder it ends on.
 * ChooseFolder passes the starting path in through the dialog's parameter, and ShowFolder records
 * every folder it manages to list in shownFolder. Opening a row turns its text back into a name,
 * which FolderStep joins to shownFolder for the next ShowFolder. After OK, ChooseFolder copies
 * shownFolder to the caller.
 */
#include "app/folder_list.h"

#include <vector>

#include "base/shell_state.h"
#include "resources/resource_ids.h"
#include "win/dialog.h"
#include "win/kernel.h"
#include "win/pictures.h"
#include "win/user.h"

using namespace win;

namespace {

std::string shownFolder;  // while the list is up

constexpr const char* ParentRow = "[..]";

std::string Number(int value) {
  // Fits the longest int, "-2147483648", with its terminator.
  char text[12];
  wsprintf(text, "%d", value);
  return text;
}

std::string PicturesHere(const std::string& folder) {
  std::vector<std::string> names;
  // A failed listing gives an empty text, so it is not mistaken for "0 pictures here".
  if (!ListFolderPictureNames(folder.c_str(), &names)) return "";
  const int count = static_cast<int>(names.size());
  return Number(count) + (count == 1 ? " picture here" : " pictures here");
}

// Fills the list with what the folder holds; false, changing nothing, when it cannot be listed.
bool ShowFolder(HWND dialog, const std::string& folder) {
  std::vector<std::string> folders;
  // Listing comes before any change, so on failure the path, the rows and shownFolder still agree.
  if (!ListSubfolders(folder.c_str(), &folders)) return false;
  shownFolder = folder;
  SetDlgItemText(dialog, FolderPathText, folder.c_str());
  SetDlgItemText(dialog, FolderPictureCount, PicturesHere(folder).c_str());
  SendDlgItemMessage(dialog, FolderListBox, LB_RESETCONTENT, 0, 0);
  if (folder != "/") SendDlgItemMessage(dialog, FolderListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ParentRow));
  for (const std::string& name : folders) {
    const std::string row = "[" + name + "]";
    SendDlgItemMessage(dialog, FolderListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  SendDlgItemMessage(dialog, FolderListBox, LB_SETCURSEL, 0, 0);
  return true;
}

// Into the folder of the selected row; a folder that cannot be listed beeps and stays out.
void OpenSelected(HWND dialog) {
  const LRESULT row = SendDlgItemMessage(dialog, FolderListBox, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  const LRESULT length = SendDlgItemMessage(dialog, FolderListBox, LB_GETTEXTLEN, row, 0);
  // The extra character holds the terminator; an error length counts as 0 and leaves the text
  // empty.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  SendDlgItemMessage(dialog, FolderListBox, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
  const std::string entry(text.data());
  // Shorter text has no pair of brackets to strip, and the unsigned size() - 2 would wrap.
  if (entry.size() < 2) return;
  // Dropping the first and last characters undoes the brackets: "[..]" gives "..", "[art]" gives
  // "art".
  if (!ShowFolder(dialog, FolderStep(shownFolder, entry.substr(1, entry.size() - 2)))) MessageBeep(0);
}

BOOL InitialiseFolders(HWND dialog, const std::string& start) {
  std::string home;
  // Each fallback is tried only when the folder before it could not be listed.
  if (!ShowFolder(dialog, start) && !(GetHomeFolder(&home) && ShowFolder(dialog, home)))
    ShowFolder(dialog, "/");
  SetFocus(GetDlgItem(dialog, FolderListBox));
  return FALSE;  // the focus is set
}

// Enter on the list goes into the folder selected; OK itself chooses the folder shown.
BOOL FoldersCommand(HWND dialog, WPARAM wParam, LPARAM lParam) {
  switch (static_cast<int>(wParam)) {
    case FolderListBox:
      if (HIWORD(lParam) == LBN_DBLCLK) OpenSelected(dialog);
      return TRUE;
    case IDOK:
      if (GetFocus() == GetDlgItem(dialog, FolderListBox)) OpenSelected(dialog);
      else EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
  }
}

BOOL FOLDERSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Points at ChooseFolder's own argument, which outlives the modal dialog.
    case WM_INITDIALOG: return InitialiseFolders(dialog, *reinterpret_cast<const std::string*>(lParam));
    case WM_COMMAND: return FoldersCommand(dialog, wParam, lParam);
    default: return FALSE;
  }
}

}  // namespace

std::string FolderStep(const std::string& folder, const std::string& entry) {
  // Trailing slashes go first, or going up from "/a/b/" would give "/a/b" instead of "/a"; a lone
  // "/" stays.
  std::string base = folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (entry == "..") {
    const std::size_t slash = base.rfind('/');
    // From "/a" the only slash is at 0, so the parent is the root, not an empty path.
    return slash == std::string::npos || slash == 0 ? "/" : base.substr(0, slash);
  }
  return base == "/" ? "/" + entry : base + "/" + entry;
}

bool ChooseFolder(HWND owner, std::string& folder) {
  auto procedure = MakeProcInstance(FOLDERSDLGPROC, shellState.instance);
  if (!procedure) return false;
  const int result = DialogBoxParam(shellState.instance, "FOLDERS", owner, procedure,
                                    reinterpret_cast<LPARAM>(&folder));
  FreeProcInstance(procedure);
  if (result != IDOK) return false;
  // Copied only after OK, so cancelling leaves the caller's folder as it was.
  folder = shownFolder;
  return true;
}
