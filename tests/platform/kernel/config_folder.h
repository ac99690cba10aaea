// A private XDG_CONFIG_HOME for each test, so the Windows directory is a fresh temporary
// folder and nothing touches the developer's own settings.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win/faults.h"
#include "win/kernel.h"

class ConfigFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bemaze-kernel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    win::faults::Reset();
    win::WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    win::faults::Reset();
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(root_, ignored);
  }

  // The Windows directory the platform should use.
  std::string Folder() const { return root_ + "/bemazement"; }
  std::string PathOf(const std::string& name) const { return Folder() + "/" + name; }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    // Made as the platform makes it: the user's alone, whatever the umask.
    if (std::filesystem::create_directories(Folder()))
      std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    // Written behind the platform's back, perhaps within the same tick of the file clock.
    win::WritePrivateProfileString(nullptr, nullptr, nullptr, name.c_str());
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Names in the Windows directory: a leftover temporary file would show up here. The lock
  // file that running copies share, made by the first save, stays and is left out.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
      if (entry.path().filename() != ".lock") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_;
};
