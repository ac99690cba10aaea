// A folder of the player's pictures through LoadFolderPictures: what is taken, in which order
// and under which name, and each file left out named once with why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/picture_files.h"
#include "win/gdi.h"
#include "win/pictures.h"

namespace {

namespace fs = std::filesystem;
namespace make = test_pictures;

// Each test works in a folder of its own under /tmp. The pictures go into folder_, one level below
// root_, so that a test can put files beside the folder that is loaded and still have them removed
// with it.
class FolderPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bemaze-pictures-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    folder_ = root_ + "/lesson";
    fs::create_directory(folder_);
  }
  void TearDown() override {
    // The loaded bitmaps belong to the caller, so each one still held by loaded_ is deleted here,
    // also after a failed assertion.
    for (const win::FOLDERPICTURE& p : loaded_.pictures) win::DeleteObject(p.bitmap);
    fs::remove_all(root_);
  }
  void Put(const std::string& name, const std::string& bytes) { make::WriteFile(folder_ + "/" + name, bytes); }
  // Reads one pixel through a memory DC. The previous object is selected back before the DC goes,
  // because a bitmap still selected into a DC cannot be deleted in TearDown.
  std::uint32_t Pixel(win::HBITMAP bitmap, int x, int y) {
    win::HDC dc = win::CreateCompatibleDC(0);
    win::HGDIOBJ previous = win::SelectObject(dc, bitmap);
    const win::COLORREF c = win::GetPixel(dc, x, y);
    win::SelectObject(dc, previous);
    win::DeleteDC(dc);
    return c;
  }

  std::string root_, folder_;
  win::FOLDERPICTURES loaded_;
};

// Colours here are 0xRRGGBB, while a COLORREF keeps red in its lowest byte: 0xFF0000 given to
// Plain is compared with RGB(255, 0, 0).
const auto Plain = [](std::uint32_t colour) { return [colour](int, int) { return colour; }; };

TEST_F(FolderPicturesTest, TakesEachPictureByNameAndNamesEveryFileLeftOut) {
  Put("cat.png", make::Png(20, 10, Plain(0xFF0000)));
  Put("baby.1.JPG", make::Jpeg(16, 16, Plain(0x0000FF)));
  Put("baby.2.webp", make::Webp(8, 8, Plain(0x00FF00)));
  // The first 100 bytes still begin as a JPEG, so this one is reported as damaged; words.png has
  // no picture's bytes at all and is reported as not a picture.
  Put("broken.jpeg", make::Jpeg(16, 16, Plain(0)).substr(0, 100));
  Put("words.png", "not a picture at all");
  Put("notes.txt", "read me");                     // not named as a picture: passed over
  Put(".hidden.png", make::Png(4, 4, Plain(0)));   // hidden: passed over
  fs::create_directory(folder_ + "/more.png");     // a folder: passed over
  make::WriteFile(root_ + "/outside.png", make::Png(4, 4, Plain(0)));
  fs::create_symlink(root_ + "/outside.png", folder_ + "/away.png");
  fs::create_symlink("cat.png", folder_ + "/again.png");  // stays inside: taken
  { std::ofstream big(folder_ + "/huge.jpg"); }
  fs::resize_file(folder_ + "/huge.jpg", 21u * 1024 * 1024);  // sparse: costs no disk

  ASSERT_TRUE(win::LoadFolderPictures(folder_.c_str(), 35, &loaded_));
  std::vector<std::string> names;
  for (const win::FOLDERPICTURE& p : loaded_.pictures) names.push_back(p.name);
  // Only the last extension is cut off, in either case of letters: "baby.1.JPG" becomes "baby.1".
  // The link again.png counts under its own name, not as a second "cat".
  EXPECT_EQ(names, (std::vector<std::string>{"again", "baby.1", "baby.2", "cat"}));
  EXPECT_EQ(loaded_.skipped,
            (std::vector<std::string>{"away.png (a link out of the folder)", "broken.jpeg (damaged)",
                                      "huge.jpg (larger than 20 MB)", "words.png (not a picture)"}));
  ASSERT_EQ(loaded_.pictures.size(), 4u);
  win::BITMAP info{};
  // In name order, index 3 is cat and index 2 is baby.2. The 20 x 10 cat comes out as a square of
  // the side asked for, 35.
  win::GetObject(loaded_.pictures[3].bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 35);
  EXPECT_EQ(info.bmHeight, 35);
  EXPECT_EQ(Pixel(loaded_.pictures[3].bitmap, 17, 17), win::RGB(255, 0, 0));
  EXPECT_EQ(Pixel(loaded_.pictures[2].bitmap, 0, 34), win::RGB(0, 255, 0));
  std::vector<std::string> named;  // by name alone, damaged ones too
  ASSERT_TRUE(win::ListFolderPictureNames(folder_.c_str(), &named));
  // The files that the load skipped are listed too, but notes.txt, the hidden file and the folder
  // more.png are still passed over.
  EXPECT_EQ(named, (std::vector<std::string>{"again", "away", "baby.1", "baby.2", "broken", "cat",
                                             "huge", "words"}));
}

TEST_F(FolderPicturesTest, AFolderThatCannotBeListedLoadsNothing) {
  EXPECT_FALSE(win::LoadFolderPictures((root_ + "/missing").c_str(), 35, &loaded_));
  EXPECT_TRUE(loaded_.pictures.empty());
  std::vector<std::string> named;
  EXPECT_FALSE(win::ListFolderPictureNames((root_ + "/missing").c_str(), &named));
  EXPECT_FALSE(win::LoadFolderPictures("", 35, &loaded_));
}

TEST_F(FolderPicturesTest, ListsTheFoldersInsideAFolder) {
  fs::create_directory(folder_ + "/zoo");
  fs::create_directory(folder_ + "/animals");
  fs::create_directory(folder_ + "/.cache");
  Put("cat.png", "x");
  std::vector<std::string> folders;
  ASSERT_TRUE(win::ListSubfolders(folder_.c_str(), &folders));
  // Bare names in name order, though zoo was made first; the hidden folder and the plain file are
  // left out.
  EXPECT_EQ(folders, (std::vector<std::string>{"animals", "zoo"}));
  EXPECT_FALSE(win::ListSubfolders((root_ + "/missing").c_str(), &folders));
}

}  // namespace
