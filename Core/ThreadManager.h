// The engine's thread pool: a fixed set of workers fed from one first-in-first-out job list.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Core/JobSemaphore.h"

// A job function: returns 0 for success; any other value is recorded as an error.
using ThreadJobFunction = unsigned (*)(void* arg);

// One queued job.
struct ThreadJob {
  ThreadJobFunction fn = nullptr;
  void* arg = nullptr;
};

// One failed job: what it returned and which function it was.
struct ThreadJobError {
  unsigned result = 0;
  ThreadJobFunction fn = nullptr;
};

class ThreadManager {
 public:
  // Starts `threads` workers (none for fewer than 1). `jobMaximum` is the number of jobs
  // the owner expects to have queued at once; the list itself has no limit, so a job
  // beyond it still runs. A worker that cannot be started fails the assertion check.
  ThreadManager(int threads, int jobMaximum);
  // Refuses new jobs, lets each worker finish the job it is running, drops jobs still
  // queued (they never run) and joins every worker. The owner of a job that runs until
  // told to stop must stop it first, or this waits for it.
  ~ThreadManager();
  ThreadManager(const ThreadManager&) = delete;
  ThreadManager& operator=(const ThreadManager&) = delete;

  // Queues fn(arg) and wakes one worker. Returns false, queuing nothing, once shut-down
  // has begun.
  bool AddJob(ThreadJobFunction fn, void* arg);

  // Returns when the job list is empty and no job is running. Never returns while a job
  // is queued and no worker exists to run it.
  void WaitForAllJobs();

  // The number of jobs that returned non-zero so far.
  unsigned GetErrorCount() const;

  // A copy of the failed jobs, oldest first.
  std::vector<ThreadJobError> GetErrors() const;

  // True once shut-down has begun; a long job may poll this to end early.
  bool IsShuttingDown() const { return shutdown_.load(); }

  int GetThreadCount() const { return threadCount_; }

 private:
  void CreateThreads(int count);
  void WorkerThread();

  std::vector<std::thread> threads_;
  std::deque<ThreadJob> jobs_;  // guarded by mtxJobs_
  std::mutex mtxJobs_;
  // Counts wake-ups owed to workers: one per queued job, plus one per worker at shut-down.
  JobSemaphore smpJobs_;
  int running_ = 0;        // guarded by mtxJobsRunning_
  uint64_t finished_ = 0;  // guarded by mtxJobsRunning_
  std::mutex mtxJobsRunning_;
  std::condition_variable jobFinished_;  // with mtxJobsRunning_
  int threadCount_;
  std::atomic<bool> shutdown_{false};
  std::vector<ThreadJobError> errors_;  // guarded by mtxErrorList_
  mutable std::mutex mtxErrorList_;
};
