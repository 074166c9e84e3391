// The thread pool: every job runs, waiting, error records and shut-down that joins.
#include "Core/ThreadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLimit = std::chrono::seconds(20);

// Spins politely until `done` holds or the limit passes; returns whether it held.
template <typename Done>
bool PollUntil(Done done) {
  const auto deadline = Clock::now() + kLimit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

unsigned Count(void* arg) {
  static_cast<std::atomic<int>*>(arg)->fetch_add(1);
  return 0;
}

unsigned ReturnSeven(void*) { return 7; }
unsigned ReturnOne(void*) { return 1; }

TEST(ThreadManagerTest, EveryJobRunsEvenBeyondTheJobMaximum) {
  std::atomic<int> count{0};
  ThreadManager pool(5, 10);
  EXPECT_EQ(pool.GetThreadCount(), 5);
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(pool.AddJob(&Count, &count));
  pool.WaitForAllJobs();
  EXPECT_EQ(count.load(), 500);
  EXPECT_EQ(pool.GetErrorCount(), 0u);
}

// Five jobs that each wait for all five to have started can only finish if five workers
// run them at the same time.
struct Meeting {
  std::atomic<int> arrived{0};
};
unsigned MeetTheOthers(void* arg) {
  auto* meeting = static_cast<Meeting*>(arg);
  meeting->arrived.fetch_add(1);
  return PollUntil([&] { return meeting->arrived.load() >= 5; }) ? 0 : 1;
}

TEST(ThreadManagerTest, FiveWorkersRunFiveJobsAtOnce) {
  Meeting meeting;
  ThreadManager pool(5, 10);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(pool.AddJob(&MeetTheOthers, &meeting));
  pool.WaitForAllJobs();
  EXPECT_EQ(meeting.arrived.load(), 5);
  EXPECT_EQ(pool.GetErrorCount(), 0u);
}

TEST(ThreadManagerTest, NonZeroResultsAreRecordedWithTheirFunction) {
  std::atomic<int> count{0};
  ThreadManager pool(5, 10);
  ASSERT_TRUE(pool.AddJob(&Count, &count));
  ASSERT_TRUE(pool.AddJob(&ReturnSeven, nullptr));
  pool.WaitForAllJobs();
  ASSERT_EQ(pool.GetErrorCount(), 1u);
  const std::vector<ThreadJobError> errors = pool.GetErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].result, 7u);
  EXPECT_EQ(errors[0].fn, &ReturnSeven);
}

TEST(ThreadManagerTest, ErrorCountIsReadSafelyWhileJobsFail) {
  ThreadManager pool(5, 10);
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(pool.AddJob(&ReturnOne, nullptr));
  // Read while the workers append: the count only grows and reaches every job.
  unsigned last = 0;
  EXPECT_TRUE(PollUntil([&] {
    const unsigned now = pool.GetErrorCount();
    EXPECT_GE(now, last);
    last = now;
    return now == 200;
  }));
  pool.WaitForAllJobs();
  EXPECT_EQ(pool.GetErrorCount(), 200u);
}

unsigned SetFlag(void* arg) {
  static_cast<std::atomic<bool>*>(arg)->store(true);
  return 0;
}

TEST(ThreadManagerTest, WaitingNeverReturnsBeforeTheJobRan) {
  ThreadManager pool(5, 10);
  for (int i = 0; i < 2000; ++i) {
    std::atomic<bool> ran{false};
    ASSERT_TRUE(pool.AddJob(&SetFlag, &ran));
    pool.WaitForAllJobs();
    ASSERT_TRUE(ran.load()) << "round " << i;
  }
}

// A long job that ends when shut-down begins, as the folder watcher's owner arranges.
struct LongJob {
  ThreadManager* pool = nullptr;
  std::atomic<bool> started{false};
  std::atomic<bool> sawShutdown{false};
  std::atomic<int> addResult{-1};
};
unsigned RunUntilShutdown(void* arg) {
  auto* job = static_cast<LongJob*>(arg);
  job->started.store(true);
  job->sawShutdown.store(PollUntil([&] { return job->pool->IsShuttingDown(); }));
  job->addResult.store(job->pool->AddJob(&ReturnOne, nullptr) ? 1 : 0);
  return 0;
}

TEST(ThreadManagerTest, ShutDownDropsQueuedJobsAndJoins) {
  std::atomic<int> count{0};
  LongJob job;
  auto pool = std::make_unique<ThreadManager>(1, 10);
  job.pool = pool.get();
  ASSERT_TRUE(pool->AddJob(&RunUntilShutdown, &job));
  ASSERT_TRUE(PollUntil([&] { return job.started.load(); }));
  // The only worker is busy: these stay queued, more than the job maximum of them.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(pool->AddJob(&Count, &count));
  pool.reset();
  EXPECT_TRUE(job.sawShutdown.load());
  EXPECT_EQ(job.addResult.load(), 0) << "AddJob after shut-down began must refuse";
  EXPECT_EQ(count.load(), 0) << "queued jobs are dropped, never run";
}

TEST(ThreadManagerTest, IdlePoolsShutDownWhateverTheirSize) {
  for (int threads : {0, 1, 5, 16}) {
    for (int round = 0; round < 50; ++round) {
      ThreadManager pool(threads, 10);
      EXPECT_EQ(pool.GetThreadCount(), threads < 1 ? 0 : threads);
    }
  }
  // Without workers a job just stays queued until shut-down drops it.
  std::atomic<int> count{0};
  {
    ThreadManager pool(0, 10);
    EXPECT_TRUE(pool.AddJob(&Count, &count));
  }
  EXPECT_EQ(count.load(), 0);
}

TEST(ThreadManagerTest, ShutDownRightAfterQueuingManyJobsJoins) {
  // Workers, queued jobs and the shut-down wake-ups race here; every round must end.
  for (int round = 0; round < 200; ++round) {
    std::atomic<int> count{0};
    {
      ThreadManager pool(5, 10);
      for (int i = 0; i < 30; ++i) pool.AddJob(&Count, &count);
    }
    EXPECT_LE(count.load(), 30);
  }
}

}  // namespace
