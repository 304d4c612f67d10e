/*
 * Tests the reference counting runtime. It covers objects made with and without autorelease, and
 * the autorelease pool that holds one count per entry until a purge releases them. It also checks
 * pool growth, the errors for counting mistakes, how handles share and move, and releasing a very
 * deep tree. Two further tests cover the thread rule of checking builds and the small object
 * pool's blocks freed on another thread.
 */
#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sllongint.h"
#include "script/smallobjectpool.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace strovia {
namespace {

class RefObjTest : public ::testing::Test {
protected:
  // Purging before each test makes the absolute pool counts checked below start from zero.
  void SetUp() override { PurgeAutoReleasePool(); }
  void TearDown() override { PurgeAutoReleasePool(); }
  TRefObjManager& Manager = TRefObjManager::Instance();
};

TEST_F(RefObjTest, CreateWithoutAutoReleaseStartsAtZeroOutsideThePool) {
  // Without autorelease the object starts at count 0 and is not pooled, so Free ends it directly.
  TSLLongint* Value = TSLLongint::Create(false, 7);
  EXPECT_EQ(Value->GetRefCount(), 0);
  EXPECT_EQ(Manager.GetPoolCount(), 0u);
  Value->Free();
}

TEST_F(RefObjTest, AutoReleasedObjectHeldByAContainerSurvivesThePurge) {
  const int64_t LiveBefore = Manager.GetObjCount();
  TRef<TSLArray> Holder = MakeRef<TSLArray>();
  // The pool holds the first count and the array adds a second. The purge drops the pool's count
  // to 1, and resetting the holder then ends both objects.
  TSLLongint* Value = TSLLongint::Create(true, 7);
  EXPECT_EQ(Value->GetRefCount(), 1);
  EXPECT_EQ(Manager.GetPoolCount(), 1u);
  Holder->AddObject(Value);
  EXPECT_EQ(Value->GetRefCount(), 2);
  PurgeAutoReleasePool();
  EXPECT_EQ(Value->GetRefCount(), 1);
  EXPECT_EQ(Manager.GetPoolCount(), 0u);
  Holder.Reset();
  EXPECT_EQ(Manager.GetObjCount(), LiveBefore);
}

TEST_F(RefObjTest, PurgeReleasesAnObjectOnceForEveryPoolEntry) {
  const int64_t LiveBefore = Manager.GetObjCount();
  TSLLongint* Value = TSLLongint::Create(true, 1);
  // Retain and AutoRelease add a count and a pool entry together. The purge then releases once per
  // entry, which brings the count to zero.
  Value->Retain();
  Value->AutoRelease();
  EXPECT_EQ(Value->GetRefCount(), 2);
  EXPECT_EQ(Manager.GetPoolCount(), 2u);
  PurgeAutoReleasePool();
  EXPECT_EQ(Manager.GetObjCount(), LiveBefore);
}

TEST_F(RefObjTest, PoolStartsWith2000SlotsAndGrowsBy1000) {
  EXPECT_GE(Manager.GetPoolCapacity(), 2000u);
  TRef<TSLLongint> Value = MakeRef<TSLLongint>(1);
  const std::size_t Capacity = Manager.GetPoolCapacity();
  // The loop runs Capacity + 1 times, one more than fits, so the pool grows by 1000 once. The
  // count is then 1 for the handle plus Capacity + 1.
  for (std::size_t I = 0; I <= Capacity; ++I)
    Value->RetainAndAutoRelease();
  EXPECT_EQ(Manager.GetPoolCapacity(), Capacity + 1000);
  EXPECT_EQ(Value->GetRefCount(), static_cast<int32_t>(Capacity + 2));
  PurgeAutoReleasePool();
  EXPECT_EQ(Value->GetRefCount(), 1);
}

TEST_F(RefObjTest, CountingMistakesFailWithTheirMessagesAndLeaveTheObjectAlive) {
  TSLLongint* Value = TSLLongint::Create(false, 3);
  // Releasing or autoreleasing at count 0 raises without destroying the object, and Free raises
  // while a count is held.
  EXPECT_ERROR_MSG(Value->Release(), "TSLLongint.Release: reference counter is zero");
  EXPECT_ERROR_MSG(Value->AutoRelease(), "TSLLongint.AutoRelease: reference counter is zero");
  EXPECT_EQ(Value->GetLongintValue(), 3);
  Value->Retain();
  EXPECT_ERROR_MSG(Value->Free(), "Error using reference counting");
  EXPECT_EQ(Value->GetLongintValue(), 3);
  Value->Release(); // drops to 0 and destroys it
}

TEST_F(RefObjTest, HandlesShareAndReleaseTheirObject) {
  const int64_t LiveBefore = Manager.GetObjCount();
  {
    TRef<TSLArray> A = MakeRef<TSLArray>();
    TRef<TSLArray> B = A;
    EXPECT_EQ(A->GetRefCount(), 2);
    // Moving into a handle of the base class leaves the count alone and empties the source, unlike
    // the copy above.
    TRef<TSLCollection> Base = std::move(B);
    EXPECT_EQ(A->GetRefCount(), 2);
    EXPECT_FALSE(B);
  }
  EXPECT_EQ(Manager.GetObjCount(), LiveBefore);
}

TEST_F(RefObjTest, ReleasingAMillionLevelDeepTreeDoesNotOverflowTheStack) {
  const int64_t LiveBefore = Manager.GetObjCount();
  {
    TRef<TSLArray> Root = MakeRef<TSLArray>();
    TSLArray* Inner = Root.Get();
    // Once each Next handle goes out of scope, every inner array is held only by its parent.
    // Dropping Root must therefore end the whole chain of a million arrays.
    for (int I = 0; I < 1000000; ++I) {
      TRef<TSLArray> Next = MakeRef<TSLArray>();
      Inner->AddObject(Next.Get());
      Inner = Next.Get();
    }
  }
  EXPECT_EQ(Manager.GetObjCount(), LiveBefore);
}

} // namespace
} // namespace strovia

namespace strovia {
namespace {

#ifdef STROVIA_SCRIPT_THREAD_CHECKS
// Checking builds stop the program when a script object is counted on
// another thread than the one that owns the runtime.
TEST(RefObjThreadRule, AnotherThreadTouchingAScriptObjectStopsTheProgram) {
  const TRef<TSLLongint> Value = MakeRef<TSLLongint>(1);
  // Copying the handle on another thread changes the count there, which checking builds answer by
  // stopping the program with this message.
  EXPECT_DEATH(std::thread([&Value] { TRef<TSLLongint> Copy = Value; }).join(),
               "another thread than the one that owns the script runtime");
}
#endif

// Small objects recycle their memory in per-thread lists. Script objects
// stay on their thread, but the pool's blocks may still be taken on one
// thread and freed on another, and a worker may end with blocks in its list.
TEST(SmallObjectPool, BlocksMayBeFreedOnAnotherThreadThanTheirOwn) {
  constexpr int kCount = 2000;
  constexpr std::size_t kSize = 40;
  // Each block is tagged with its own value, so a block handed out twice would show up as an
  // overwritten tag.
  const auto Take = [](int AValue) {
    auto* Block = static_cast<int*>(TSmallObjectPool::Allocate(kSize));
    *Block = AValue;
    return Block;
  };
  std::vector<int*> FromWorker;
  std::thread Worker([&] {
    for (int I = 0; I < kCount; ++I)
      FromWorker.push_back(Take(I));
    // Leave blocks in the worker's own list when it ends.
    for (int I = 0; I < kCount; ++I)
      TSmallObjectPool::Deallocate(Take(-I), kSize);
  });
  Worker.join();
  std::vector<int*> FromMain;
  for (int I = 0; I < kCount; ++I)
    FromMain.push_back(Take(kCount + I));
  // The main thread's blocks are freed on a second thread, and half of the worker's blocks are
  // then freed on the main thread.
  std::thread Releaser([&] {
    for (int* Block : FromMain)
      TSmallObjectPool::Deallocate(Block, kSize);
  });
  Releaser.join();
  for (int I = kCount / 2; I < kCount; ++I)
    TSmallObjectPool::Deallocate(FromWorker[static_cast<std::size_t>(I)], kSize);
  FromWorker.resize(kCount / 2);
  // Blocks freed here are handed out again: every live block keeps its own.
  std::vector<int*> Again;
  for (int I = 0; I < kCount; ++I)
    Again.push_back(Take(3 * kCount + I));
  std::set<const int*> Distinct;
  for (int I = 0; I < kCount / 2; ++I) {
    EXPECT_EQ(*FromWorker[static_cast<std::size_t>(I)], I);
    Distinct.insert(FromWorker[static_cast<std::size_t>(I)]);
  }
  for (int I = 0; I < kCount; ++I) {
    EXPECT_EQ(*Again[static_cast<std::size_t>(I)], 3 * kCount + I);
    Distinct.insert(Again[static_cast<std::size_t>(I)]);
  }
  // 1000 surviving worker blocks plus 2000 new ones must all be at distinct addresses.
  EXPECT_EQ(Distinct.size(), static_cast<std::size_t>(kCount / 2 + kCount));
  for (int* Block : FromWorker)
    TSmallObjectPool::Deallocate(Block, kSize);
  for (int* Block : Again)
    TSmallObjectPool::Deallocate(Block, kSize);
}

} // namespace
} // namespace strovia
