#include "script/refobjmanager.h"
#include "script/slarray.h"
#include "script/sllongint.h"
#include "support/expect_error.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace strovia {
namespace {

class RefObjTest : public ::testing::Test {
protected:
  void SetUp() override { PurgeAutoReleasePool(); }
  void TearDown() override { PurgeAutoReleasePool(); }
  TRefObjManager& Manager = TRefObjManager::Instance();
};

TEST_F(RefObjTest, CreateWithoutAutoReleaseStartsAtZeroOutsideThePool) {
  TSLLongint* Value = TSLLongint::Create(false, 7);
  EXPECT_EQ(Value->GetRefCount(), 0);
  EXPECT_EQ(Manager.GetPoolCount(), 0u);
  Value->Free();
}

TEST_F(RefObjTest, AutoReleasedObjectHeldByAContainerSurvivesThePurge) {
  const int64_t LiveBefore = Manager.GetObjCount();
  TRef<TSLArray> Holder = MakeRef<TSLArray>();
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
  for (std::size_t I = 0; I <= Capacity; ++I)
    Value->RetainAndAutoRelease();
  EXPECT_EQ(Manager.GetPoolCapacity(), Capacity + 1000);
  EXPECT_EQ(Value->GetRefCount(), static_cast<int32_t>(Capacity + 2));
  PurgeAutoReleasePool();
  EXPECT_EQ(Value->GetRefCount(), 1);
}

TEST_F(RefObjTest, CountingMistakesFailWithTheirMessagesAndLeaveTheObjectAlive) {
  TSLLongint* Value = TSLLongint::Create(false, 3);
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

// Small objects recycle their memory in per-thread lists; objects may still
// be created on one thread and die on another (a worker's result handed to
// the main thread), and a worker may end with blocks in its list.
TEST_F(RefObjTest, SmallObjectsMayDieOnAnotherThreadThanTheirOwn) {
  constexpr int kCount = 2000;
  std::vector<TRef<TSLLongint>> FromWorker;
  std::thread Worker([&] {
    for (int I = 0; I < kCount; ++I)
      FromWorker.push_back(MakeRef<TSLLongint>(I));
    // Leave blocks in the worker's own list when it ends.
    for (int I = 0; I < kCount; ++I)
      MakeRef<TSLLongint>(-I).Reset();
  });
  Worker.join();
  std::vector<TRef<TSLLongint>> FromMain;
  for (int I = 0; I < kCount; ++I)
    FromMain.push_back(MakeRef<TSLLongint>(kCount + I));
  std::thread Releaser([&] { FromMain.clear(); });
  Releaser.join();
  FromWorker.resize(kCount / 2);
  // Blocks freed here are handed out again: every live object keeps its own.
  std::vector<TRef<TSLLongint>> Again;
  for (int I = 0; I < kCount; ++I)
    Again.push_back(MakeRef<TSLLongint>(3 * kCount + I));
  std::set<const TSLLongint*> Distinct;
  for (int I = 0; I < kCount / 2; ++I) {
    EXPECT_EQ(FromWorker[static_cast<std::size_t>(I)]->GetLongintValue(), I);
    Distinct.insert(FromWorker[static_cast<std::size_t>(I)].Get());
  }
  for (int I = 0; I < kCount; ++I) {
    EXPECT_EQ(Again[static_cast<std::size_t>(I)]->GetLongintValue(), 3 * kCount + I);
    Distinct.insert(Again[static_cast<std::size_t>(I)].Get());
  }
  EXPECT_EQ(Distinct.size(), static_cast<std::size_t>(kCount / 2 + kCount));
}

} // namespace
} // namespace strovia
