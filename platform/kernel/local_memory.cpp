// The local heap: blocks behind small handles, checked on every call. Blocks never move, so
// LMEM_MOVEABLE and LMEM_FIXED behave alike; every block starts zero-filled.
#include <map>
#include <memory>
#include <new>

#include "win/kernel.h"

namespace win {
namespace {

struct LocalBlock {
  std::unique_ptr<unsigned char[]> bytes;
  int locks = 0;
};

std::map<std::uint16_t, LocalBlock> blocks;
std::uint16_t lastHandle = 0;

LocalBlock* Find(HLOCAL memory) {
  const auto found = blocks.find(memory.value);
  return found == blocks.end() ? nullptr : &found->second;
}

// The next handle value not in use; 0 when all 65535 are taken.
std::uint16_t FreeHandleValue() {
  for (int tries = 0; tries < 0xFFFF; ++tries) {
    lastHandle = static_cast<std::uint16_t>(lastHandle == 0xFFFF ? 1 : lastHandle + 1);
    if (blocks.find(lastHandle) == blocks.end()) return lastHandle;
  }
  return 0;
}

}  // namespace

HLOCAL LocalAlloc(UINT, UINT bytes) {
  if (faults::ShouldFail(faults::Site::LocalAlloc)) return HLOCAL{};
  const std::uint16_t value = FreeHandleValue();
  if (value == 0) return HLOCAL{};
  LocalBlock block;
  block.bytes.reset(new (std::nothrow) unsigned char[bytes > 0 ? bytes : 1]());
  if (!block.bytes) return HLOCAL{};
  blocks.emplace(value, std::move(block));
  return HLOCAL(value);
}

void* LocalLock(HLOCAL memory) {
  LocalBlock* block = Find(memory);
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.get();
}

BOOL LocalUnlock(HLOCAL memory) {
  LocalBlock* block = Find(memory);
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

HLOCAL LocalFree(HLOCAL memory) {
  const auto found = blocks.find(memory.value);
  if (found == blocks.end()) return memory;
  blocks.erase(found);
  return HLOCAL{};
}

}  // namespace win
