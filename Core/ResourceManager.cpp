// The resource manager: registration, the watcher job, per-frame reloads and orderly shut-down.
#include "Core/ResourceManager.h"

#include "Core/CoreMessages.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"
#include "Core/ThreadManager.h"
#include "Platform/Files/FolderWatcher.h"

// The key starts just after the earlier of the two last separators, so a path that mixes them
// loses only its front. For example, "a/b\\c.lua" has its slash at 1 and its backslash at 3, so it
// becomes "b\\c.lua", while "Scripts\\menu.lua" (slash counts as -1) keeps its whole text.
std::string ResourceKeyOf(const std::string& path) {
  const std::size_t backslash = path.rfind('\\');
  const std::size_t slash = path.rfind('/');
  const long b = backslash == std::string::npos ? -1 : static_cast<long>(backslash);
  const long s = slash == std::string::npos ? -1 : static_cast<long>(slash);
  return path.substr(static_cast<std::size_t>(std::min(b, s) + 1));
}

ResourceManager::ResourceManager(ThreadManager& threads, MessageHandler& messages, const std::string& root)
    : pWatcher_(std::make_unique<FolderWatcher>(root)), messages_(messages) {
  // If the job is never queued, it never reports Finished, so the state is set here; otherwise the
  // destructor would wait forever.
  if (!threads.AddJob(&ResourceManager::WatchDirectoryJob, this)) {
    Print(PrintArea::ResourceManager, "the folder watcher could not be started; files will not be reloaded\n");
    jobState_ = JobState::Finished;
  }
}

ResourceManager::~ResourceManager() {
  // Stopping first makes the watcher's Run return, so the job can reach Finished; waiting before
  // the stop would block.
  pWatcher_->Stop();
  {
    // The job may still be queued: wait until it has run (it returns at once after a stop), so it
    // never touches a manager that is gone.
    std::unique_lock<std::mutex> lock(mtxResetIOData_);
    cvJobState_.wait(lock, [this] { return jobState_ == JobState::Finished; });
  }
  // The watcher is released only after the job has finished, since the job calls its Run.
  pWatcher_.reset();
  for (MetaResource* resource : lstResources_) {
    resource->Unload();
    // The size is read before the explicit destructor call, because it cannot be asked for
    // afterwards.
    const unsigned size = resource->GetObjectSize();
    resource->~MetaResource();
    FreeMemory(resource, size);
  }
}

unsigned ResourceManager::WatchDirectoryJob(void* argument) {
  auto* manager = static_cast<ResourceManager*>(argument);
  {
    std::lock_guard<std::mutex> lock(manager->mtxResetIOData_);
    manager->jobState_ = JobState::Running;
  }
  // Run blocks until Stop and hands each batch of changed names to RecordChanges on this job's
  // thread.
  manager->pWatcher_->Run([manager](const std::vector<std::string>& names) { manager->RecordChanges(names); });
  // Notify under the lock: once it is released the manager may be gone.
  std::lock_guard<std::mutex> lock(manager->mtxResetIOData_);
  manager->jobState_ = JobState::Finished;
  manager->cvJobState_.notify_all();
  return 0;
}

void ResourceManager::RecordChanges(const std::vector<std::string>& names) {
  std::lock_guard<std::mutex> lock(mtxChangedFiles_);
  // The set merges repeats, so a file reported several times before Update reloads once.
  setChangedFiles_.insert(names.begin(), names.end());
}

MetaResource* ResourceManager::AddResource(const std::string& path, Resource<std::string>::LoadFunction load,
                                           Resource<std::string>::CreateFunction create,
                                           Resource<std::string>::ReleaseFunction release) {
  auto* resource = MemoryManager::Construct<Resource<std::string>>();
  resource->Init(path, std::move(load), std::move(create), std::move(release));
  resource->Load();
  lstResources_.push_back(resource);
  return resource;
}

MetaResource* ResourceManager::FindResource(const std::string& name) const {
  // "menu.lua" is compared with keys, while "Scripts\\menu.lua" is compared with registered paths.
  const bool byPath = name.find_first_of("/\\") != std::string::npos;
  for (MetaResource* resource : lstResources_) {
    if ((byPath ? resource->GetPath() : resource->GetKey()) == name) return resource;
  }
  return nullptr;
}

void ResourceManager::Update() {
  // The lock is held through the reloads, so names the watcher reports meanwhile wait, land after
  // the clear, and reload next frame.
  std::lock_guard<std::mutex> lock(mtxChangedFiles_);
  if (setChangedFiles_.empty()) return;
  for (MetaResource* resource : lstResources_) {
    if (setChangedFiles_.count(resource->GetKey()) == 0) continue;
    resource->Load();
    messages_.PostMessage(msg::ResourceReloaded, resource->GetKey());
  }
  setChangedFiles_.clear();
}

bool ResourceManager::IsChangePending(const std::string& key) {
  std::lock_guard<std::mutex> lock(mtxChangedFiles_);
  return setChangedFiles_.count(key) != 0;
}
