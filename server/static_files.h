// The page's files, served from one folder: a request's path to a file inside it, or nothing
// (a path that climbs out, names a hidden file, or is no plain file).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rooms {

std::optional<std::filesystem::path> FileForTarget(const std::filesystem::path& root, std::string_view target);

// The Content-Type of the file by its extension.
std::string_view ContentTypeOf(const std::filesystem::path& file);

}  // namespace rooms
