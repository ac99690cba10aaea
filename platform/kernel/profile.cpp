// The profile functions over files in the Windows directory; the format itself is
// profile_format.cpp, the file kept between reads profile_cache.cpp.
#include <cerrno>
#include <cstring>
#include <vector>

#include "kernel/file_io.h"
#include "kernel/profile_cache.h"
#include "kernel/profile_format.h"
#include "kernel/windows_directory.h"
#include "win/kernel.h"

namespace win {
namespace {

std::optional<std::string> ReadValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return std::nullopt;
  const std::optional<std::string> path = kernel::PathInWindowsDirectory(fileName, false);
  if (!path) return std::nullopt;
  const std::optional<std::string_view> body =
      kernel::CachedSectionBody(*path, section, kernel::IsBareName(fileName));
  if (!body) return std::nullopt;
  return profile::ValueInBody(*body, key);
}

// The file as it is now with the values put in, in one replacement.
BOOL WriteMerged(LPCSTR section, const std::vector<profile::KeyValue>& values,
                 const std::string& path) {
  int error = 0;
  const std::optional<std::string> old =
      kernel::ReadWholeFile(path, kernel::MaxProfileFileBytes, error);
  // A file that exists but cannot be read (or is no regular file) must not be replaced by one
  // holding only these keys; one too large to read is, as the reader said at start.
  if (!old && error != ENOENT && error != kernel::LargerThanTheLimit) return FALSE;
  const std::string_view before = old ? std::string_view(*old) : std::string_view();
  const std::string updated = profile::WithValues(before, section, values);
  return kernel::ReplaceFileContents(path, updated, error) ? TRUE : FALSE;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  const std::optional<std::string> value = ReadValue(section, key, fileName);
  return static_cast<UINT>(value ? profile::ParseInt(*value) : defaultValue);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size, LPCSTR fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::optional<std::string> value = ReadValue(section, key, fileName);
  const char* source = value ? value->c_str() : (defaultValue != nullptr ? defaultValue : "");
  lstrcpyn(buffer, source, size);
  return lstrlen(buffer);
}

BOOL WritePrivateProfileEntries(LPCSTR section, const PROFILEENTRY* entries, int count,
                                LPCSTR fileName) {
  if (section == nullptr || entries == nullptr || count < 0 || fileName == nullptr) return FALSE;
  std::vector<profile::KeyValue> values;
  for (int i = 0; i < count; ++i) {
    if (entries[i].key == nullptr || entries[i].value == nullptr) return FALSE;
    if (!profile::CanStore(section, entries[i].key, entries[i].value)) return FALSE;
    values.push_back({entries[i].key, entries[i].value, entries[i].onlyWhenMissing != FALSE});
  }
  kernel::ForgetCachedProfile();
  const std::optional<std::string> path = kernel::PathInWindowsDirectory(fileName, true);
  if (!path) return FALSE;
  // Another copy's keys, written since this one read the file, are in what is read here and
  // stay: no other copy writes between this reading and the replacement.
  const bool shared = kernel::IsBareName(fileName);
  if (shared && LockWindowsDirectory() != WD_SAFE) {
    UnlockWindowsDirectory();
    return FALSE;
  }
  const BOOL written = WriteMerged(section, values, *path);
  if (shared) UnlockWindowsDirectory();
  return written;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr && key == nullptr && value == nullptr) {
    kernel::ForgetCachedProfile();
    return FALSE;  // a flush writes nothing, and says so as the environment's did
  }
  const PROFILEENTRY entry{key, value};
  return WritePrivateProfileEntries(section, &entry, 1, fileName);
}

}  // namespace win
