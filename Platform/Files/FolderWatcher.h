// Watching a folder tree for files whose content was written or that were moved in.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Watches every folder of the tree under a root (folders made later are added and
// scanned) and reports files that were written and closed, or moved into the tree.
// Names are relative to the working folder with "\\" separators ("Scripts\\menu.lua"),
// the form in which the engine keys its files.
//
// Meant to be run as one long job on a worker thread, as the resource manager does:
//   constructor (main thread)  -> changes are recorded from here on, even before Run
//   Run(callback) (worker)     -> blocks, calling back with each batch of names
//   Stop() (main thread)       -> Run returns within milliseconds; Stop may come first
// Destroying the watcher stops it and waits for a Run in progress to return. A Run that
// has not begun yet cannot be waited for: an owner whose job may still be queued waits
// until the job has started and returned (after a stop it returns at once).
class FolderWatcher {
 public:
  // One batch of changed names: sorted bytewise, each name once.
  using ChangeCallback = std::function<void(const std::vector<std::string>& names)>;

  // Sets up the watches for `root` (an engine or "/" path, relative to the working
  // folder or absolute). A failure is kept and reported by Run.
  explicit FolderWatcher(const std::string& root = ".");
  // Stops, waits for a Run in progress on another thread to return, closes the watches.
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // True when the root is being watched (the constructor succeeded).
  bool IsWatching() const;

  // Blocks, calling `onChanges` on this thread with each batch of changed names, until
  // Stop is called. Returns true after a stop; returns false at once, with one printed
  // warning, when the folder could not be watched, and also ends with a warning (false)
  // if waiting for changes fails, so a job never spins on a broken watch.
  bool Run(const ChangeCallback& onChanges);

  // Makes Run return (or return at once if it has not started yet). Safe from any
  // thread, any number of times; a stopped watcher stays stopped.
  void Stop();

  bool IsStopRequested() const { return stop_.load(); }

 private:
  struct Watches;
  std::unique_ptr<Watches> watches_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
};
