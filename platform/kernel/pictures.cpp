// A folder of the player's pictures, read file by file through the system seam and decoded
// below it; nothing here knows a format.
#include "win/pictures.h"

#include <algorithm>

#include "backend/pictures.h"
#include "kernel/file_io.h"
#include "win/gdi.h"

namespace win {
namespace {

namespace os = backend::os;
namespace pictures = backend::pictures;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The length of the name without its picture extension, or 0 when it has none of them.
std::size_t StemLength(const std::string& name) {
  // A name starting with a dot is passed over, so ".cat.png" is no picture here.
  if (name.empty() || name.front() == '.') return 0;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return 0;
  std::string extension;
  // Only what follows the last dot counts, in lower case: "cat.v2.JPG" gives "jpg" and a stem
  // length of 6.
  for (std::size_t i = dot + 1; i < name.size(); ++i) extension += Lower(name[i]);
  const bool picture =
      extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "webp";
  return picture ? dot : 0;
}

bool SortedEntries(LPCSTR folder, std::vector<std::string>& names) {
  if (folder == nullptr || *folder == '\0') return false;
  if (os::ListFolder(folder, names) != 0) return false;
  // Sorting by byte value makes the result independent of the order the system lists names in;
  // "B.png" comes before "a.png".
  std::sort(names.begin(), names.end());
  return true;
}

// A link is followed only where it stays inside the folder: a picture set copied from elsewhere
// must not reach into the rest of the disk.
bool LeadsOutOf(const std::string& folderReal, const std::string& path) {
  std::string target;
  // A link that cannot be resolved, such as one to a missing file, counts as leading out and is
  // refused.
  if (os::CanonicalPath(path, target) != 0) return true;
  // The slash is part of the comparison so that a sibling sharing the prefix fails: for
  // "/home/pics", the target "/home/pics2/a.png" differs at the character after "pics".
  return target.compare(0, folderReal.size() + 1, folderReal + "/") != 0;
}

const char* Why(pictures::Verdict verdict) {
  switch (verdict) {
    case pictures::Verdict::NotAPicture: return "not a picture";
    case pictures::Verdict::TooLarge: return "too large";
    case pictures::Verdict::NoDecoder: return "no decoder installed for it";
    default: return "damaged";
  }
}

HBITMAP BitmapOf(const pictures::Square& square) {
  return CreateBitmap(square.side, square.side, 1, 32, square.pixels.data());
}

// The reason a file was skipped, or nullptr with the square decoded.
const char* LoadOne(const std::string& folderReal, const std::string& path, int side,
                    pictures::Square& square) {
  os::FileFacts facts;
  // Asked without following links, so that a link shows up as one and can be checked before its
  // target is looked at.
  if (os::PathFacts(path, false, facts) != 0) return "unreadable";
  if (facts.type == os::FileType::SymbolicLink) {
    if (LeadsOutOf(folderReal, path)) return "a link out of the folder";
    // From here facts describe the link's target, so the folder and size tests below apply to the
    // file that would be read.
    if (os::PathFacts(path, true, facts) != 0) return "unreadable";
  }
  if (facts.type == os::FileType::Directory) return "";  // a folder named like a picture
  // A file already too large is turned away before any of it is read; the reader's own limit below
  // catches one that grows after this look.
  if (facts.size > pictures::MaxFileBytes) return "larger than 20 MB";
  int error = 0;
  const std::optional<std::string> bytes =
      kernel::ReadWholeFile(path, pictures::MaxFileBytes, error);
  if (!bytes) return error == kernel::LargerThanTheLimit ? "larger than 20 MB" : "unreadable";
  const pictures::Verdict verdict = pictures::DecodeSquare(
      reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), side, square);
  return verdict == pictures::Verdict::Decoded ? nullptr : Why(verdict);
}

}  // namespace

// A picture that fails costs only itself: it is named in skipped and the loop goes on. FALSE means
// the folder itself could not be used, so TRUE may come with no pictures at all.
BOOL LoadFolderPictures(LPCSTR folder, int side, FOLDERPICTURES* out) {
  if (out == nullptr) return FALSE;
  *out = FOLDERPICTURES{};
  std::vector<std::string> names;
  if (!SortedEntries(folder, names)) return FALSE;
  std::string folderReal;
  // Resolved once for the whole folder, because LoadOne compares resolved link targets with it and
  // the folder given may itself be reached through links.
  if (os::CanonicalPath(folder, folderReal) != 0) return FALSE;
  for (const std::string& name : names) {
    const std::size_t stem = StemLength(name);
    if (stem == 0) continue;
    pictures::Square square;
    const char* why = LoadOne(folderReal, std::string(folder) + "/" + name, side, square);
    if (why != nullptr) {
      // An empty reason marks a folder with a picture's name, which is passed over without being
      // reported.
      if (*why) out->skipped.push_back(name + " (" + why + ")");
      continue;
    }
    const HBITMAP bitmap = BitmapOf(square);
    if (!bitmap) {
      out->skipped.push_back(name + " (no memory)");
      continue;
    }
    // The bitmap's handle goes to the caller under the name without its extension; nothing here
    // deletes it.
    out->pictures.push_back({name.substr(0, stem), bitmap});
  }
  // Done after the loop, when each file's bytes and decoded square have already been destroyed.
  os::ReturnFreedMemory();
  return TRUE;
}

// Names are listed without opening the files, so a damaged picture appears here although
// LoadFolderPictures would skip it.
BOOL ListFolderPictureNames(LPCSTR folder, std::vector<std::string>* out) {
  if (out == nullptr) return FALSE;
  out->clear();
  std::vector<std::string> names;
  if (!SortedEntries(folder, names)) return FALSE;
  for (const std::string& name : names) {
    os::FileFacts facts;
    const std::size_t stem = StemLength(name);
    // Links are followed, so one whose target is missing yields no facts and is left out.
    if (stem > 0 && os::PathFacts(std::string(folder) + "/" + name, true, facts) == 0 &&
        facts.type != os::FileType::Directory)
      out->push_back(name.substr(0, stem));
  }
  return TRUE;
}

BOOL ListSubfolders(LPCSTR folder, std::vector<std::string>* out) {
  if (out == nullptr) return FALSE;
  out->clear();
  std::vector<std::string> names;
  if (!SortedEntries(folder, names)) return FALSE;
  // The root becomes an empty base, so that joining gives "/name" and not "//name".
  const std::string base = std::string(folder) == "/" ? "" : folder;
  for (const std::string& name : names) {
    // Names with a leading dot are left out, which also covers "." and "..".
    if (name.front() == '.') continue;
    os::FileFacts facts;
    if (os::PathFacts(base + "/" + name, true, facts) == 0 && facts.type == os::FileType::Directory)
      out->push_back(name);
  }
  return TRUE;
}

BOOL PicturesChosenAsFiles() { return pictures::PicturesPickedAsFiles() ? TRUE : FALSE; }

int ChoosePictureFiles(LPCSTR folder) {
  // A null or empty folder gives -1 without the picker being called.
  return folder && *folder ? pictures::PickPictureFiles(folder) : -1;
}

BOOL GetHomeFolder(std::string* out) {
  if (out == nullptr) return FALSE;
  std::optional<std::string> home = os::EnvironmentVariable("HOME");
  // An empty HOME is treated like an unset one, and the system's own answer is asked for instead.
  if (!home || home->empty()) home = os::UserHomeFolder();
  if (!home || home->empty()) return FALSE;
  *out = *home;
  return TRUE;
}

}  // namespace win
