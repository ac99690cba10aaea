/*
 * Finds a resource by walking the program's tables from the start and returning the address of the
 * first match, or null when there is none. Names go through one comparison that takes both text
 * and integer names, while strings are looked up by number alone.
 */
#include "core/resources.h"

#include <cstdint>

namespace win::core {

bool ResourceNameEquals(LPCSTR wanted, LPCSTR stored) {
  if (wanted == nullptr || stored == nullptr) return false;
  // An integer name is a small number carried in the pointer itself, so it is compared as a value
  // and must not be dereferenced. A number and a text never match.
  if (IS_INTRESOURCE(wanted) || IS_INTRESOURCE(stored)) return wanted == stored;
  for (;; ++wanted, ++stored) {
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (upper(*wanted) != upper(*stored)) return false;
    if (*wanted == '\0') return true;
  }
}

namespace {

template <class Table>
auto FindNamed(const Table& table, LPCSTR name) -> decltype(&table[0]) {
  for (const auto& entry : table)
    if (ResourceNameEquals(name, entry.name)) return &entry;
  return nullptr;
}

}  // namespace

const res::BinaryResource* FindBinary(res::BinaryKind kind, LPCSTR name) {
  for (const auto& entry : res::ProgramResources().binaries)
    if (entry.kind == kind && ResourceNameEquals(name, entry.name)) return &entry;
  return nullptr;
}

const res::StringResource* FindString(UINT id) {
  for (const auto& entry : res::ProgramResources().strings)
    if (entry.id == id) return &entry;
  return nullptr;
}

const res::MenuResource* FindMenu(LPCSTR name) {
  return FindNamed(res::ProgramResources().menus, name);
}
const res::AccelResource* FindAccelerators(LPCSTR name) {
  return FindNamed(res::ProgramResources().accelerators, name);
}
const res::DialogResource* FindDialog(LPCSTR name) {
  return FindNamed(res::ProgramResources().dialogs, name);
}

}  // namespace win::core
