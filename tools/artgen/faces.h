// The 76 tile faces, each drawn onto a blank tile, in the order of the program's face table.
#pragma once

#include <vector>

#include "canvas.h"

namespace artgen {

struct FaceArt {
  const char* name;
  void (*draw)(Canvas& tile);
};

const std::vector<FaceArt>& AllFaces();

// Shared by the face files: a dark-grey shadow to the lower right lifts a shape off the tile.
void DropShadow(Canvas& tile, const Shape& shape, double offset = 2);

// Families that differ only a little (faces_families.cpp, faces_families_more.cpp).
void ArrowUp(Canvas&);
void ArrowDown(Canvas&);
void ArrowLeft(Canvas&);
void ArrowRight(Canvas&);
void DiamondLarge(Canvas&);
void DiamondSmall(Canvas&);
void Die1(Canvas&);
void Die2(Canvas&);
void Die3(Canvas&);
void Die4(Canvas&);
void Die5(Canvas&);
void Die6(Canvas&);
void SmileyOpenEyes(Canvas&);
void SmileyWink(Canvas&);
void SmileyClosedEyes(Canvas&);
void HandPointingLeft(Canvas&);
void HandPointingRight(Canvas&);
void ShirtShortSleeves(Canvas&);
void ShirtLongSleeves(Canvas&);
void ClockThree(Canvas&);
void ClockNine(Canvas&);

// Things of nature (faces_nature.cpp).
void Star(Canvas&);
void Heart(Canvas&);
void Moon(Canvas&);
void Sun(Canvas&);
void Apple(Canvas&);
void Banana(Canvas&);
void Grapes(Canvas&);
void Cherries(Canvas&);
void Mushroom(Canvas&);
void Fish(Canvas&);
void Butterfly(Canvas&);
void Duck(Canvas&);
void Cat(Canvas&);
void Snail(Canvas&);
void FirTree(Canvas&);
void Tulip(Canvas&);

// Everyday things (faces_things.cpp).
void Hammer(Canvas&);
void Key(Canvas&);
void Scissors(Canvas&);
void Car(Canvas&);
void Sailboat(Canvas&);
void Note(Canvas&);
void Rook(Canvas&);
void King(Canvas&);
void Spade(Canvas&);
void Club(Canvas&);
void Umbrella(Canvas&);
void LightBulb(Canvas&);
void Pencil(Canvas&);
void Envelope(Canvas&);
void Anchor(Canvas&);
void IceCream(Canvas&);

// The named faces (faces_named.cpp, faces_named_more.cpp).
void Baseball(Canvas&);
void BaseballBat(Canvas&);
void CheckeredFlag(Canvas&);
void Pennant(Canvas&);
void Joker(Canvas&);
void Pirate(Canvas&);
void SantaClaus(Canvas&);
void GiftBox(Canvas&);
void GiftTall(Canvas&);
void Trumpet(Canvas&);
void HeraldTrumpet(Canvas&);
void HouseDoorLeft(Canvas&);
void HouseDoorRight(Canvas&);
void GlobeAmericas(Canvas&);
void GlobeEurope(Canvas&);
void GlobeAsia(Canvas&);
void HourglassFull(Canvas&);
void HourglassEmpty(Canvas&);
void CoffeeOneWisp(Canvas&);
void CoffeeTwoWisps(Canvas&);
void CoffeeThreeWisps(Canvas&);
void Airplane(Canvas&);
void Starship(Canvas&);

}  // namespace artgen
