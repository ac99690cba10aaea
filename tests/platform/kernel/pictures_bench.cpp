// A folder of 32 phone photos (12 megapixels, 4000 x 3000 JPEGs with the texture of a photo,
// made here) loaded as a board's pictures: how long it takes (the aim is within 2 s on this
// machine, through JPEG's scaled decode), and how much the process grows with the 32 pictures
// kept at the tile's size at 2x (at most 4 MiB: the decoded photos are not kept).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/picture_files.h"
#include "win/gdi.h"
#include "win/pictures.h"

namespace {

namespace fs = std::filesystem;

constexpr int Photos = 32;
constexpr int SideAt2x = 70;  // the part of the tile that turns, 35 pixels, at 2x

std::string MakeFolder() {
  char pattern[] = "/tmp/bemaze-photos-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  const std::string folder = pattern;
  // Grain over broad shapes, as in a photo: coarse enough to compress as a camera's would.
  const std::string photo = test_pictures::Jpeg(
      4000, 3000,
      [](int x, int y) {
        const unsigned grain = (x * 7919u + y * 104729u) * 2654435761u >> 28;
        const unsigned r = (x / 8 + grain) & 0xFF, g = (y / 6 + grain) & 0xFF, b = ((x + y) / 16) & 0xFF;
        return (r << 16) | (g << 8) | b;
      },
      6, 88);
  for (int i = 0; i < Photos; ++i)
    test_pictures::WriteFile(folder + "/IMG_" + std::to_string(1000 + i) + ".jpg", photo);
  return folder;
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Release(win::FOLDERPICTURES& loaded) {
  for (const win::FOLDERPICTURE& p : loaded.pictures) win::DeleteObject(p.bitmap);
  loaded = {};
}

// The first load in the process, as the game's: the libraries opened, the photos decoded, the
// squares kept.
void BM_MemoryWithThirtyTwoPictures(benchmark::State& state) {
  static const std::string folder = MakeFolder();
  for (auto _ : state) {
    const long before = ResidentKiB();
    win::FOLDERPICTURES loaded;
    win::LoadFolderPictures(folder.c_str(), SideAt2x, &loaded);
    const long growth = ResidentKiB() - before;
    state.counters["growth_KiB"] = double(growth);
    if (growth > 4 * 1024) state.SkipWithError("the process grew by more than 4 MiB");
    Release(loaded);
  }
}
BENCHMARK(BM_MemoryWithThirtyTwoPictures)->Unit(benchmark::kMillisecond)->Iterations(1);


void BM_LoadThirtyTwoPhotos(benchmark::State& state) {
  static const std::string folder = MakeFolder();
  win::FOLDERPICTURES loaded;
  for (auto _ : state) {
    if (!win::LoadFolderPictures(folder.c_str(), SideAt2x, &loaded) ||
        loaded.pictures.size() != Photos) {
      state.SkipWithError("the photos did not load");
      break;
    }
    state.PauseTiming();
    Release(loaded);
    state.ResumeTiming();
  }
  state.counters["photos"] = Photos;
}
BENCHMARK(BM_LoadThirtyTwoPhotos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The memory is measured first (registered first), before any other load has opened the
  // libraries.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
