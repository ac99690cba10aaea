/*
 * Pairs each face name with the function that draws it, and supplies the shadow that the drawing
 * functions share. A caller walks the table and hands each function a canvas, on which it paints
 * directly and returns nothing. The table holds plain function pointers, so looking through it
 * draws nothing.
 */
#include "faces.h"

namespace artgen {

// Call this before drawing the shape itself: Fill overwrites what is there, so a shadow painted
// later would cover the lower right of the shape. Pass the union of all parts, so that no part
// casts a shadow onto another.
void DropShadow(Canvas& tile, const Shape& shape, double offset) {
  tile.Fill(Translated(shape, offset, offset), DarkGrey);
}

const std::vector<FaceArt>& AllFaces() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Keep the order of the entries when editing, as it has to match the face table.
  static const std::vector<FaceArt> faces = {
      {"T1", ArrowUp},          {"T2", ArrowDown},          {"T3", ArrowLeft},
      {"T4", ArrowRight},       {"T5", DiamondLarge},       {"T6", DiamondSmall},
      {"T7", Die1},             {"T8", Die2},               {"T9", Die3},
      {"T10", Die4},            {"T11", Die5},              {"T12", Die6},
      {"T13", SmileyOpenEyes},  {"T14", SmileyWink},        {"T15", SmileyClosedEyes},
      {"T16", HandPointingLeft}, {"T17", HandPointingRight}, {"T18", ShirtShortSleeves},
      {"T19", ShirtLongSleeves}, {"T20", ClockThree},       {"T21", ClockNine},
      {"T22", Star},            {"T23", Heart},             {"T24", Moon},
      {"T25", Sun},             {"T26", Apple},             {"T27", Banana},
      {"T28", Grapes},          {"T29", Cherries},          {"T30", Mushroom},
      {"T31", Fish},            {"T32", Butterfly},         {"T33", Duck},
      {"T34", Cat},             {"T35", Snail},             {"T36", Hammer},
      {"T37", Key},             {"T38", Scissors},          {"T39", Car},
      {"T40", Sailboat},        {"T41", Note},              {"T42", Rook},
      {"T43", King},            {"T44", Spade},             {"T45", Club},
      {"T46", Umbrella},        {"T47", LightBulb},         {"T48", Pencil},
      {"T49", Envelope},        {"T50", FirTree},           {"T51", Anchor},
      {"T52", Tulip},           {"T53", IceCream},          {"BASEBAL1", Baseball},
      {"BASEBAL2", BaseballBat}, {"FLAG1", CheckeredFlag},  {"FLAG2", Pennant},
      {"JOKER", Joker},         {"PIRATE", Pirate},         {"SANTACLA", SantaClaus},
      {"GIFT1", GiftBox},       {"GIFT2", GiftTall},        {"TAMPET1", Trumpet},
      {"TAMPET2", HeraldTrumpet}, {"HOUSE1", HouseDoorLeft}, {"HOUSE2", HouseDoorRight},
      {"WORLD1", GlobeAmericas}, {"WORLD2", GlobeEurope},   {"WORLD3", GlobeAsia},
      {"SAND1", HourglassFull}, {"SAND2", HourglassEmpty},  {"COFFEE1", CoffeeOneWisp},
      {"COFFEE2", CoffeeTwoWisps}, {"COFFEE3", CoffeeThreeWisps}, {"AIRPLAN", Airplane},
      {"STARSHIP", Starship},
  };
  return faces;
}

}  // namespace artgen
