// Pictures of the player's own as bitmaps: an extension of ours (the environment had no such
// call), in its manner. The kernel reads the files through the system seam and the decoders
// below it (backend/pictures.h) turn each into a square; the program gets bitmaps of the size it
// asks for and never learns a picture's format.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win {

struct FOLDERPICTURE {
  std::string name;  // the file's name without its extension ("baby.1" for baby.1.jpg)
  HBITMAP bitmap;    // side x side, the caller's to delete
};

struct FOLDERPICTURES {
  std::vector<FOLDERPICTURE> pictures;  // in the order of their file names
  // Each file named as a picture that was left out, with why: "cat.png (damaged)".
  std::vector<std::string> skipped;
};

// A file is taken for a picture by its name: .png, .jpg, .jpeg, .webp, in any case; hidden
// files and folders are passed over. Skipped, and named in `skipped`: a file over 20 MB or 50
// megapixels (known from its header before anything is decoded), a damaged one, one that is no
// picture after all, one that cannot be read, and a symbolic link that leads out of the folder.
// FALSE, with nothing loaded, when the folder cannot be listed.
BOOL LoadFolderPictures(LPCSTR folder, int side, FOLDERPICTURES* out);
// The names (without extensions) of the files, not folders, that the folder holds under a
// picture's name, sorted, without reading any: what the Pictures dialog counts while a folder is
// chosen. FALSE when the folder cannot be listed.
BOOL ListFolderPictureNames(LPCSTR folder, std::vector<std::string>* out);
// The folders inside a folder, sorted, hidden ones left out; FALSE when it cannot be listed.
BOOL ListSubfolders(LPCSTR folder, std::vector<std::string>* out);
// TRUE in the page, where the pictures are picked as files with the browser's own picker rather
// than read from a folder the player names.
BOOL PicturesChosenAsFiles();
// The page: the browser's picker for several pictures, whose squares then make up `folder` (in
// the browser's storage) alone. The count kept; -1 when nothing was chosen; -ENOSPC (-51) when
// the storage is full and -EIO (-29) when it refused, the pictures then kept until the page
// closes. -1 at once on the desktop.
int ChoosePictureFiles(LPCSTR folder);
inline constexpr int PictureStorageFull = -51;

// The player's home folder ($HOME, else the password database's), where a search for a folder
// of pictures starts; FALSE when there is none.
BOOL GetHomeFolder(std::string* out);

}  // namespace win
