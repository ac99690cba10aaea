// The player's own pictures as the faces: read from a folder (Game > Pictures...), each made a
// whole tile (the faces' frame, the picture in the part that turns), and given at each deal to
// the faces dealt; with fewer pictures than the board has pairs, the game's own faces fill the
// rest. The board asks for a cell's tile and never learns where a face came from.
//
// Pairs of two pictures: NAME.1.ext and NAME.2.ext are one pair (a word and its picture); the
// first of the pair's two cells down the columns shows NAME.1. Any other picture pairs with
// itself.
#pragma once

#include <string>
#include <vector>

#include "engine/game_state.h"
#include "win/types.h"

// What Game > Pictures... chose: the game's own pictures, or those of a folder.
struct PictureSettings {
  bool ownPictures = false;
  std::string folder;
};
extern PictureSettings pictureSettings;

// The part of a tile that turns: its frame of 4 pixels stays.
inline constexpr int TilePictureMargin = 4;
inline constexpr int TilePictureSide = 35;

// The files' names (without extensions) paired: each entry holds the indexes of its two pictures,
// the same twice for a picture alone. In the order of the first picture of each pair.
struct PicturePair {
  int first, second;
};
std::vector<PicturePair> PairPictures(const std::vector<std::string>& names);

// Reads pictureSettings.folder and keeps its pictures as faces in place of any before (the game's
// own faces are kept whatever happens). False when the folder cannot be read (nothing is
// changed then); skipped gets each file left out, with why.
bool LoadOwnPictures(std::vector<std::string>& skipped);
void FreeOwnPictures();
// Faces the pictures make: a pair of two pictures counts one.
int OwnFaceCount();

// Gives the faces of the deal just made their pictures: every own face when the board has room
// for them all, else as many faces drawn from them as it has pairs, different at each deal.
// With ownPictures off, every face is the game's own.
void DealOwnPictures();

// The tile of the face (whole: frame and picture), for its first or second cell; 0 when the
// face shows the game's own picture.
win::HBITMAP OwnTileOf(FaceId face, bool secondCell);
// The name of what the face shows on that cell: the picture's file name without its extension,
// or the game's own face's name.
std::string FaceNameOf(FaceId face, bool secondCell);
