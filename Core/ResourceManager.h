// The resource manager: registered files reloaded once per frame when the folder watcher saw them change.
#pragma once

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "Core/Resource.h"

class FolderWatcher;
class MessageHandler;
class ThreadManager;

// Watches the working folder from a thread-pool job for the whole run. The main thread registers
// files, and once per frame (Update) reloads the changed ones and posts "ResourceReloaded"(key).
class ResourceManager {
 public:
  // Starts watching `root` (the working folder) and queues the watcher job on `threads`;
  // "ResourceReloaded" goes to `messages`. Both must outlive the manager.
  ResourceManager(ThreadManager& threads, MessageHandler& messages, const std::string& root = ".");
  // Stops the watcher and waits until its job has started and returned, then unloads and
  // frees every resource.
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Registers `path` (engine form, e.g. "Scripts\\menu.lua"), loads it at once on this thread
  // and returns it. `create` and `release` may be empty.
  MetaResource* AddResource(const std::string& path, Resource<std::string>::LoadFunction load,
                            Resource<std::string>::CreateFunction create = {},
                            Resource<std::string>::ReleaseFunction release = {});

  // The first resource whose path (for a name holding "/" or "\\") or key (any other name)
  // equals `name`; null when none does.
  MetaResource* FindResource(const std::string& name) const;

  // Reloads every registered resource whose key changed since the last call, posting
  // "ResourceReloaded"(key) for each; names that belong to no resource are dropped.
  void Update();

  // True when the watcher reported `key` since the last Update (a reload is pending).
  bool IsChangePending(const std::string& key);

 private:
  static unsigned WatchDirectoryJob(void* manager);
  void RecordChanges(const std::vector<std::string>& names);

  enum class JobState { Queued, Running, Finished };

  std::list<MetaResource*> lstResources_;  // registration order; main thread only
  std::set<std::string> setChangedFiles_;  // guarded by mtxChangedFiles_
  std::mutex mtxChangedFiles_;
  std::unique_ptr<FolderWatcher> pWatcher_;
  MessageHandler& messages_;
  // The watcher job's progress, so destruction can wait for a job that has not started yet.
  JobState jobState_ = JobState::Queued;  // guarded by mtxResetIOData_
  std::mutex mtxResetIOData_;
  std::condition_variable cvJobState_;
};
