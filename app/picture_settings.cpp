/*
 * Reads the two picture keys into the shared pictureSettings and turns such settings back into
 * entries for saving.
 */
#include "app/picture_settings.h"

#include <cstring>

#include "win/kernel.h"

using namespace win;

namespace {

constexpr const char* ChoiceKey = "Pictures";
constexpr const char* FolderKey = "PictureFolder";

}  // namespace

void ReadPictureSettings(const char* section, const char* fileName) {
  char choice[4] = "";
  GetPrivateProfileString(section, ChoiceKey, "", choice, sizeof choice, fileName);
  static char folder[OFS_MAXPATHNAME + 1];
  GetPrivateProfileString(section, FolderKey, "", folder, sizeof folder, fileName);
  pictureSettings.folder = folder;
  // "1" with an empty folder still gives the game's own pictures; with "0" the folder's path is
  // kept.
  pictureSettings.ownPictures = std::strcmp(choice, "1") == 0 && folder[0] != '\0';
}

void AddPictureSettingsEntries(const PictureSettings& settings,
                               std::vector<SettingsEntry>& entries) {
  // Both entries go in whatever their values, since WriteSettings compares its lists index by
  // index.
  entries.push_back({ChoiceKey, settings.ownPictures ? "1" : "0"});
  entries.push_back({FolderKey, settings.folder});
}
