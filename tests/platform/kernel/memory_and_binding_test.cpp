/*
 * Checks movable memory blocks through their lock, unlock and free calls, and the binding of a
 * procedure to an instance. Injected faults are process-wide state, so a test clears them before
 * it counts on a call and again after arming one.
 */
#include <gtest/gtest.h>

#include "win/kernel.h"

namespace {

using namespace win;
using faults::Site;

TEST(LocalMemoryTest, ABlockIsZeroedLockableAndFreedOnce) {
  faults::Reset();
  const HLOCAL memory = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 98);
  ASSERT_TRUE(memory);
  auto* bytes = static_cast<unsigned char*>(LocalLock(memory));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 98; ++i) ASSERT_EQ(bytes[i], 0) << i;
  bytes[97] = 0x7E;
  EXPECT_EQ(LocalLock(memory), bytes) << "the block does not move";
  // Two locks are held here, so the first unlock leaves one and returns true; the second reaches
  // zero and returns false.
  EXPECT_TRUE(LocalUnlock(memory)) << "still locked once";
  EXPECT_FALSE(LocalUnlock(memory));
  EXPECT_FALSE(LocalUnlock(memory)) << "no lock left";
  EXPECT_EQ(LocalFree(memory), HLOCAL{});
  EXPECT_EQ(LocalFree(memory), memory) << "a stale handle is refused";
  EXPECT_EQ(LocalLock(memory), nullptr);
  EXPECT_EQ(LocalLock(HLOCAL{}), nullptr);
}

TEST(LocalMemoryTest, AnInjectedFaultFailsTheAllocation) {
  faults::Reset();
  faults::FailNth(Site::LocalAlloc, 1);
  EXPECT_FALSE(LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 16));
  // The fault was armed for call 1 only, so this second call must succeed.
  const HLOCAL next = LocalAlloc(LMEM_MOVEABLE, 16);
  EXPECT_TRUE(next);
  LocalFree(next);
  faults::Reset();
}

int Procedure(int x) { return x + 1; }

TEST(ProcInstanceTest, TheBindingIsTheProcedureUnlessItFails) {
  faults::Reset();
  auto bound = MakeProcInstance(&Procedure, HINSTANCE(1));
  ASSERT_EQ(bound, &Procedure);
  EXPECT_EQ(bound(1), 2);
  FreeProcInstance(bound);
  faults::FailNth(Site::MakeProcInstance, 1);
  EXPECT_EQ(MakeProcInstance(&Procedure, HINSTANCE(1)), nullptr);
  faults::Reset();
}

}  // namespace
