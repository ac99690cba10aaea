#include "base/own_pictures.h"

#include <algorithm>
#include <iterator>

#include "base/shell_state.h"
#include "win/gdi.h"
#include "win/pictures.h"

using namespace win;

PictureSettings pictureSettings;

namespace {

struct OwnFace {
  std::string names[2];
  HBITMAP tiles[2];  // the same twice for a picture alone
};

std::vector<OwnFace> ownFaces;
// Which own face each dealt face shows; -1 for the game's own.
int dealtOwnFace[FaceCount];
bool dealtOwnFaceSet = false;

void ShowGameFacesOnly() {
  std::fill(std::begin(dealtOwnFace), std::end(dealtOwnFace), -1);
  dealtOwnFaceSet = true;
}

// "baby" for "baby.1" when the name ends in .1 or .2; the number, or 0 for any other name.
int PairNumber(const std::string& name, std::string& stem) {
  if (name.size() < 3 || name[name.size() - 2] != '.') return 0;
  const char digit = name.back();
  if (digit != '1' && digit != '2') return 0;
  stem = name.substr(0, name.size() - 2);
  return digit - '0';
}

// A face tile of the game's (its frame, the grey inside) with the picture over the part that
// turns; 0 when memory for it cannot be had.
HBITMAP TileWithPicture(HBITMAP picture) {
  const HBITMAP face = drawingSet.faceBitmaps[0];
  BITMAP size{};
  if (!GetObject(face, sizeof size, &size)) return {};
  HDC source = CreateCompatibleDC(HDC{});
  HDC target = source ? CreateCompatibleDC(HDC{}) : HDC{};
  HBITMAP tile = target ? CreateBitmap(size.bmWidth, size.bmHeight, 1, 32, nullptr) : HBITMAP{};
  if (tile) {
    HGDIOBJ sourceBefore = SelectObject(source, face);
    HGDIOBJ targetBefore = SelectObject(target, tile);
    BitBlt(target, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, picture);
    BitBlt(target, TilePictureMargin, TilePictureMargin, TilePictureSide, TilePictureSide, source,
           0, 0, SRCCOPY);
    SelectObject(source, sourceBefore);
    SelectObject(target, targetBefore);
  }
  if (source) DeleteDC(source);
  if (target) DeleteDC(target);
  return tile;
}

// A simple generator of its own, so choosing pictures leaves the deal's sequence as it was.
std::uint32_t NextDraw(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace

std::vector<PicturePair> PairPictures(const std::vector<std::string>& names) {
  std::vector<PicturePair> pairs;
  std::vector<bool> taken(names.size(), false);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    std::string stem;
    const int number = PairNumber(names[i], stem);
    const std::string partnerName = stem + (number == 1 ? ".2" : ".1");
    int partner = -1;
    for (std::size_t j = i + 1; number != 0 && partner < 0 && j < names.size(); ++j)
      if (!taken[j] && names[j] == partnerName) partner = static_cast<int>(j);
    const int self = static_cast<int>(i);
    if (partner < 0) {
      pairs.push_back({self, self});
      continue;
    }
    taken[partner] = true;
    // NAME.1 always first, whichever of the two came first.
    pairs.push_back(number == 1 ? PicturePair{self, partner} : PicturePair{partner, self});
  }
  return pairs;
}

bool LoadOwnPictures(std::vector<std::string>& skipped) {
  FOLDERPICTURES loaded;
  if (!LoadFolderPictures(pictureSettings.folder.c_str(), TilePictureSide, &loaded)) return false;
  FreeOwnPictures();
  skipped = loaded.skipped;
  std::vector<std::string> names;
  std::vector<HBITMAP> tiles;
  for (const FOLDERPICTURE& picture : loaded.pictures) {
    names.push_back(picture.name);
    tiles.push_back(TileWithPicture(picture.bitmap));
    DeleteObject(picture.bitmap);
  }
  for (const PicturePair& pair : PairPictures(names)) {
    const HBITMAP first = tiles[pair.first], second = tiles[pair.second];
    if (!first || !second) continue;  // out of memory: the game's faces stand in
    ownFaces.push_back({{names[pair.first], names[pair.second]}, {first, second}});
  }
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const bool used = std::any_of(ownFaces.begin(), ownFaces.end(), [&](const OwnFace& f) {
      return f.tiles[0] == tiles[i] || f.tiles[1] == tiles[i];
    });
    if (!used && tiles[i]) DeleteObject(tiles[i]);
  }
  ShowGameFacesOnly();  // until the next deal gives them out
  return true;
}

void FreeOwnPictures() {
  for (OwnFace& face : ownFaces) {
    DeleteObject(face.tiles[0]);
    if (face.tiles[1] != face.tiles[0]) DeleteObject(face.tiles[1]);
  }
  ownFaces.clear();
  ShowGameFacesOnly();
}

int OwnFaceCount() { return static_cast<int>(ownFaces.size()); }

void DealOwnPictures() {
  ShowGameFacesOnly();
  if (!pictureSettings.ownPictures || ownFaces.empty()) return;
  const int dealt = PairCount(CellsPerSide());
  std::vector<int> order(ownFaces.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Drawn from the deal itself: another deal, other pictures.
  std::uint32_t state = 0x9E3779B9u;
  for (int i = 0; i < dealt; ++i) state = state * 31u + gameState.facePool[i] + 1u;
  for (std::size_t i = order.size(); i > 1; --i)
    std::swap(order[i - 1], order[NextDraw(state) % i]);
  const int shown = std::min(dealt, static_cast<int>(order.size()));
  for (int i = 0; i < shown; ++i) dealtOwnFace[gameState.facePool[i]] = order[i];
}

HBITMAP OwnTileOf(FaceId face, bool secondCell) {
  if (!dealtOwnFaceSet || face >= FaceCount || dealtOwnFace[face] < 0) return {};
  return ownFaces[dealtOwnFace[face]].tiles[secondCell ? 1 : 0];
}

std::string FaceNameOf(FaceId face, bool secondCell) {
  if (face >= FaceCount) return {};
  if (dealtOwnFaceSet && dealtOwnFace[face] >= 0)
    return ownFaces[dealtOwnFace[face]].names[secondCell ? 1 : 0];
  return FaceNameTable[face];
}
