/*
 * Builds a file name from the running test and a label, and writes the image there as PNG. The
 * folder is looked up again on each save, so a change of the environment variable takes effect at
 * once.
 */
#include "e2e/driver/artifacts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/driver/png_codec.h"

namespace e2e {
namespace {

// Outside a running test there is no test info, and the name is "e2e".
std::string CurrentTestName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "e2e";
  for (char& c : name) {
    if (c == '/' || c == ' ') c = '_';  // parameterised tests carry slashes
  }
  return name;
}

}  // namespace

std::filesystem::path ArtifactDir() {
  const char* dir = std::getenv("BEMAZE_E2E_ARTIFACTS");
  if (dir == nullptr || *dir == '\0') return std::filesystem::current_path();
  std::error_code ignored;
  // A failure here is not reported; it shows when the save returns an empty path.
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

std::filesystem::path SaveArtifact(const Image& image, const std::string& label) {
  const std::filesystem::path path = ArtifactDir() / (CurrentTestName() + "-" + label + ".png");
  return SavePng(path, image) ? path : std::filesystem::path();
}

}  // namespace e2e
