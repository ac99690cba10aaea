/*
 * Supplies the remarks as one constant array of id and text, handed out whole as a read-only span.
 * Ids ascend but have gaps: there is no 1002, 1100 or 1161, for example, and from 1101 on none
 * ends in 0, so code that computes an id must keep to those listed. Where a remark names the board
 * just played, the last digit goes with it: 1011 speaks of a 6x6 board and 1012 of an 8x8 one. The
 * same wording may stand under several ids, as with 1030, 1051 and 1062, so a text does not
 * identify its id.
 */
#include "resources/string_table.h"

namespace {

// Windows-1252 (all plain ASCII here); the spaces before line feeds are part of the texts.
constexpr win::res::StringResource remarks[] = {
    {1000,
     "You have an excellent memory,\n"
     "but just wait till you play \n"
     "my next level. You won't \n"
     "stand a chance!"},
    {1001, "Wow! You have the most \nincredible memory I've ever seen."},
    {1010, "Excellent memory you've got there. \nBut you can still do a little better."},
    {1011,
     "Hey, that was excellent, especially \n"
     "on a 6x6 board. But you can \n"
     "still do a little better."},
    {1012,
     "I'm impressed! That was an \n"
     "excellent showing on an 8x8 board. \n"
     "But you can still do a little better."},
    {1020, "Not bad. Not bad at all. \nBut I've seen much better!"},
    {1021, "Oh what an excellent memory, \nbut, believe it or not, I've seen better."},
    {1030, "HA! Bemazed you, didn't I ?"},
    {1031, "Pretty good memory you've got \nthere...but I've seen better."},
    {1032, "Wow, not bad! \nBut then, not perfect either. \nTry again."},
    {1040, "You'd better turn off the TV \nand pay attention!"},
    {1041, "Not too bad, but then, not exactly \nperfect either. Try again."},
    {1042, "Close but no cigar. Try again."},
    {1050, "What ? Are you asleep? \n    WAKE UP!"},
    {1051, "HA! Bemazed you, didn't I ?"},
    {1052, "Take a couple more memory pills \nand try again."},
    {1060, "Somebody call a doctor! \nThis player's in a coma."},
    {1061, "I'll close my eyes to that. \n    Try again."},
    {1062, "HA! Bemazed you, didn't I ?"},
    {1070, "Oh, if I only had a 2x2 board \n  for you to play!"},
    {1071, "You'd better turn off the \nTV and pay attention!"},
    {1072, "I'll close my eyes to that. \n    Try again."},
    {1080, "A bit of advice: \n    Don't Play For Money!"},
    {1081, "You'd better go lie down \nfor a while."},
    {1082, "Nothing Spectacular. \n I've seen better."},
    {1090, "I'd suggest you play a \nsmaller board, but..."},
    {1091, "Having a bad day, huh ?"},
    {1092, "Take a couple more memory \npills and try again."},
    {1101, "What ? Are you asleep ? \n    WAKE UP!"},
    {1102, "You're no match for me."},
    {1111, "I've a sneaking suspicion \nyou can do better."},
    {1112, "You'd better turn off the \nTV and pay attention"},
    {1121, "Maybe...just maybe... you \nwould do better on the 4x4 \nboard."},
    {1122, "Having a bad day, huh ?"},
    {1131, "A word of advice: \n    Don't Play For Money!"},
    {1132, "You'd better go lie down \nfor a while."},
    {1141, "I don't mean to sound cruel, \nbut You Stink!"},
    {1142, "I've a sneaking suspicion \nyou can do better."},
    {1151, "You're way out of your leaque. \nYou'd better try the 4x4 board."},
    {1152, "You know, you could always \nplay a smaller board size."},
    {1162, "You're way out of your leaque. \nYou'd better try the 6x6 board."},
};

}  // namespace

// The length comes from the array itself, so a new remark needs no count changed elsewhere. The
// array has static storage, and callers may keep the span or pointers to its texts for the whole
// run.
std::span<const win::res::StringResource> StringTable() { return remarks; }
