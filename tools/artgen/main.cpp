// artgen OUTPUT-DIR: draws every picture of the program and writes the files under OUTPUT-DIR,
// laid out as in the repository (resources/bitmaps, resources/icons, docs).
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "artwork.h"

namespace {

namespace fs = std::filesystem;
using artgen::Bytes;

bool Write(const fs::path& file, const Bytes& bytes) {
  std::error_code ignored;
  // An error here needs no report of its own: without the directory the stream cannot open, and
  // the test below catches that.
  fs::create_directories(file.parent_path(), ignored);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the stream state
  // tested next.
  out.close();
  if (!out) std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTPUT-DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  const artgen::Artwork art = artgen::DrawArtwork();
  bool ok = true;
  auto bitmap = [&](const artgen::NamedPicture& p) {
    // Write stands before && ok, so later files are still attempted after a failure, yet one
    // failure keeps ok false.
    ok = Write(root / "resources/bitmaps" / (p.name + ".bmp"), artgen::EncodeBmp(p.picture)) && ok;
  };
  bitmap(art.back);
  for (const auto& group : {art.faces, art.patterns, art.digits})
    for (const auto& p : group) bitmap(p);
  bitmap(art.banner);

  const fs::path icons = root / "resources/icons";
  ok = Write(icons / "BEMAZE.ico", artgen::EncodeIco(art.icon)) && ok;
  ok = Write(icons / "BEMAZE_CUR.cur",
             artgen::EncodeCur(art.cursor, artgen::kCursorHotX, artgen::kCursorHotY)) && ok;
  // The width alone tells the names apart: 48 pixels gives bemazement-48.png, and a second icon
  // that wide would overwrite it.
  for (const artgen::Sprite& icon : art.desktopIcons)
    ok = Write(icons / ("bemazement-" + std::to_string(icon.image.Width()) + ".png"),
               artgen::EncodePng(icon.image, &icon.clear)) && ok;
  ok = Write(root / "docs/contact-sheet.png", artgen::EncodePng(artgen::DrawContactSheet(art))) && ok;
  // 1 means at least one file failed, though others may be written.
  return ok ? 0 : 1;
}
