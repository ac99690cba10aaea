// Where a failing test leaves the pictures it saw and expected: $BEMAZE_E2E_ARTIFACTS, else
// the working directory (ctest's: the test's build folder), named after the test.
#pragma once

#include <filesystem>
#include <string>

#include "e2e/driver/image.h"

namespace e2e {

std::filesystem::path ArtifactDir();
// "<Suite>.<Test>-<label>.png" in ArtifactDir(); the path, or "" when it could not be written.
std::filesystem::path SaveArtifact(const Image& image, const std::string& label);

}  // namespace e2e
