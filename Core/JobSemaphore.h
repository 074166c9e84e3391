// A counting semaphore over a mutex and a condition variable: the thread pool's count of wake-ups owed to its workers.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

// Used instead of std::counting_semaphore, whose futex-based waits a pool shut-down once never woke
// from under ThreadSanitizer; a mutex and a condition variable are plain to every tool we run.
class JobSemaphore {
 public:
  // Adds `count` tokens and wakes as many waiters as can take one.
  void Release(std::ptrdiff_t count = 1) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tokens_ += count;
    }
    if (count == 1) {
      available_.notify_one();
    } else {
      available_.notify_all();
    }
  }

  // Waits for a token and takes it.
  void Acquire() {
    std::unique_lock<std::mutex> lock(mutex_);
    available_.wait(lock, [this] { return tokens_ > 0; });
    --tokens_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable available_;
  std::ptrdiff_t tokens_ = 0;  // guarded by mutex_
};
