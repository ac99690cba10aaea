/*
 * Identifies pictures on a captured screen by exact pixel comparison with bitmaps loaded from
 * disk. LoadNamed fills a BitmapSet in the order of the names given, and RecognizePicture returns
 * the first entry that matches, so the order decides between bitmaps that look alike within the
 * area. ReadDigits joins several such matches into one number.
 */
#include "e2e/driver/picture_recognition.h"

#include "e2e/driver/bmp_file.h"

namespace e2e {
namespace {

// Appended rather than "T" + number: g++ 12 at -O3 warns wrongly (-Wrestrict) on that.
std::string Numbered(const char* prefix, int number) { return std::string(prefix).append(std::to_string(number)); }

// The faces in the order the program numbers them; the names are their file names.
std::vector<std::string> FaceNames() {
  std::vector<std::string> names;
  // The 53 numbered faces come first; with the 23 named ones below they make 76.
  for (int i = 1; i <= 53; ++i) names.push_back(Numbered("T", i));
  for (const char* name : {"BASEBAL1", "BASEBAL2", "FLAG1", "FLAG2", "JOKER", "PIRATE", "SANTACLA", "GIFT1",
                           "GIFT2", "TAMPET1", "TAMPET2", "HOUSE1", "HOUSE2", "WORLD1", "WORLD2", "WORLD3",
                           "SAND1", "SAND2", "COFFEE1", "COFFEE2", "COFFEE3", "AIRPLAN", "STARSHIP"}) {
    names.push_back(name);
  }
  return names;
}

BitmapSet LoadNamed(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  BitmapSet set;
  for (const std::string& name : names) {
    if (std::optional<Image> image = LoadBmp(dir / (name + ".bmp"))) {
      set.bitmaps.push_back({name, std::move(*image)});
    } else {
      // An unreadable file does not stop the load, but the later entries move up by one, so
      // positions match the numbering only while missing is empty.
      set.missing.push_back(name);
    }
  }
  return set;
}

bool AreaMatches(const Image& bitmap, const Image& screen, int x, int y, Rect area) {
  // An area reaching past the bitmap counts as a mismatch, because At would read outside its
  // pixels.
  if (area.x < 0 || area.y < 0 || area.x + area.width > bitmap.width || area.y + area.height > bitmap.height) {
    return false;
  }
  for (int by = area.y; by < area.y + area.height; ++by) {
    for (int bx = area.x; bx < area.x + area.width; ++bx) {
      // Contains has to come before At: a picture partly off the screen is a mismatch, not a read
      // out of range.
      if (!screen.Contains(x + bx, y + by) || screen.At(x + bx, y + by) != bitmap.At(bx, by)) return false;
    }
  }
  return true;
}

}  // namespace

std::filesystem::path SourceBitmapDir() {
  return std::filesystem::path(BEMAZE_SOURCE_DIR) / "resources" / "bitmaps";
}

BitmapSet LoadTileBitmaps(const std::filesystem::path& dir) {
  // With the back in front, a face's position in the set equals its number, starting at 1.
  std::vector<std::string> names = {"T0"};
  for (std::string& face : FaceNames()) names.push_back(std::move(face));
  return LoadNamed(dir, names);
}

BitmapSet LoadDigitBitmaps(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (int d = 0; d <= 9; ++d) names.push_back(Numbered("DIGIT", d));
  return LoadNamed(dir, names);
}

std::string RecognizePicture(const BitmapSet& set, const Image& screen, int x, int y, Rect area) {
  for (const NamedBitmap& candidate : set.bitmaps) {
    if (AreaMatches(candidate.image, screen, x, y, area)) return candidate.name;
  }
  return UnknownPicture;
}

std::string RecognizeTile(const BitmapSet& tiles, const Image& screen, int x, int y, Rect area) {
  return RecognizePicture(tiles, screen, x, y, area);
}

int ReadDigits(const BitmapSet& digits, const Image& screen, int x, int y, int count, int pitch) {
  int value = 0;
  for (int place = 0; place < count; ++place) {
    const std::string name =
        RecognizePicture(digits, screen, x + place * pitch, y, WholeDigitArea);
    // rfind with position 0 tests only the start of the name. UnknownPicture fails the test, so
    // one unreadable place voids the whole number.
    if (name.rfind("DIGIT", 0) != 0) return -1;
    // The last character is the digit itself. Places showing 0, 4 and 2 take value through 0 and 4
    // to 42.
    value = value * 10 + (name.back() - '0');
  }
  return value;
}

}  // namespace e2e
