// The thread pool over std::thread, a counting semaphore and three mutexes.
#include "Core/ThreadManager.h"

#include <system_error>

#include "Core/Assert.h"

// The job maximum only tells the owner's expectation: the list grows as it must.
ThreadManager::ThreadManager(int threads, int /*jobMaximum*/) : threadCount_(0) { CreateThreads(threads); }

void ThreadManager::CreateThreads(int count) {
  for (int i = 0; i < count; ++i) {
    bool failed = false;
    try {
      threads_.emplace_back(&ThreadManager::WorkerThread, this);
    } catch (const std::system_error&) {
      failed = true;
    }
    HP_FAIL_IF(failed, "Thread for thread pool failed to be created.");
    if (failed) return;
    ++threadCount_;
  }
}

ThreadManager::~ThreadManager() {
  shutdown_.store(true);
  // One wake-up per worker is enough: after shut-down a worker ends at its next wake-up,
  // so it never takes more than one, whatever the count of queued jobs.
  smpJobs_.Release(static_cast<std::ptrdiff_t>(threads_.size()));
  for (std::thread& thread : threads_) thread.join();
}

bool ThreadManager::AddJob(ThreadJobFunction fn, void* arg) {
  if (shutdown_.load()) return false;
  {
    std::lock_guard<std::mutex> lock(mtxJobs_);
    jobs_.push_back({fn, arg});
  }
  smpJobs_.Release();
  return true;
}

void ThreadManager::WorkerThread() {
  while (!shutdown_.load()) {
    smpJobs_.Acquire();
    if (shutdown_.load()) return;

    // The job counts as running from the moment it leaves the list, under both locks,
    // so WaitForAllJobs never sees the pool idle between the two.
    ThreadJob job;
    bool taken = false;
    {
      std::lock_guard<std::mutex> jobsLock(mtxJobs_);
      if (!jobs_.empty()) {
        job = jobs_.front();
        jobs_.pop_front();
        taken = true;
        std::lock_guard<std::mutex> runningLock(mtxJobsRunning_);
        ++running_;
      }
    }
    if (!taken) continue;

    const unsigned result = job.fn(job.arg);
    if (result != 0) {
      std::lock_guard<std::mutex> lock(mtxErrorList_);
      errors_.push_back({result, job.fn});
    }
    {
      std::lock_guard<std::mutex> lock(mtxJobsRunning_);
      --running_;
      ++finished_;
    }
    jobFinished_.notify_all();
  }
}

void ThreadManager::WaitForAllJobs() {
  // Lock order everywhere: mtxJobs_ before mtxJobsRunning_.
  for (;;) {
    std::unique_lock<std::mutex> jobsLock(mtxJobs_);
    std::unique_lock<std::mutex> runningLock(mtxJobsRunning_);
    if (jobs_.empty() && running_ == 0) return;
    jobsLock.unlock();
    // Only a job finishing can make the pool idle; a job being taken needs
    // mtxJobsRunning_, which this thread holds until it waits.
    const uint64_t seen = finished_;
    jobFinished_.wait(runningLock, [&] { return finished_ != seen; });
  }
}

unsigned ThreadManager::GetErrorCount() const {
  std::lock_guard<std::mutex> lock(mtxErrorList_);
  return static_cast<unsigned>(errors_.size());
}

std::vector<ThreadJobError> ThreadManager::GetErrors() const {
  std::lock_guard<std::mutex> lock(mtxErrorList_);
  return errors_;
}
