// Watched resources: a registered file's content in memory with its load, create and release callbacks.
#pragma once

#include <functional>
#include <string>

#include "Core/MemoryManager.h"

// A registered file as the resource manager sees it. Pooled; ends through its own size.
class MetaResource {
 public:
  virtual ~MetaResource() = default;
  // Makes the data on first use and (re)fills it through the load callback.
  virtual void Load() = 0;
  // Releases the data; afterwards the resource holds none.
  virtual void Unload() = 0;

  // The name changes are matched under (see ResourceKeyOf).
  const std::string& GetKey() const { return sKey_; }
  // The path as registered.
  const std::string& GetPath() const { return sPath_; }
  // Byte size of the resource object, to give it back to its pool.
  unsigned GetObjectSize() const { return uObjectSize_; }

 protected:
  std::string sKey_;
  std::string sPath_;
  unsigned uObjectSize_ = 0;
};

// The key of a registered path: the path from just after the earlier of its last "\\" and its
// last "/" (a missing one counts as -1), so a path with one kind of separator keeps its whole text.
std::string ResourceKeyOf(const std::string& path);

template <class T>
class Resource final : public MetaResource {
 public:
  // Fills `data` from the file at `path`; called on every load and reload.
  using LoadFunction = std::function<void(std::string path, T* data)>;
  // Optional: makes the data object; true means it is complete and the load callback is skipped.
  using CreateFunction = std::function<bool(std::string key, T** slot)>;
  // Optional: frees the data object.
  using ReleaseFunction = std::function<void(T* data)>;

  Resource() { uObjectSize_ = sizeof(Resource<T>); }
  ~Resource() override { Unload(); }

  // Sets the key, the path and the callbacks.
  void Init(std::string path, LoadFunction load, CreateFunction create, ReleaseFunction release) {
    sKey_ = ResourceKeyOf(path);
    sPath_ = std::move(path);
    fnLoad_ = std::move(load);
    fnCreate_ = std::move(create);
    fnRelease_ = std::move(release);
  }

  void Load() override {
    bool done = false;
    if (pData_ == nullptr) {
      if (fnCreate_) {
        done = fnCreate_(sKey_, &pData_);
      } else {
        pData_ = MemoryManager::Construct<T>();
      }
    }
    if (fnLoad_ && !done) fnLoad_(sPath_, pData_);
  }

  void Unload() override {
    if (pData_ == nullptr) return;
    if (fnRelease_) {
      fnRelease_(pData_);
    } else {
      MemoryManager::Free(pData_);
    }
    pData_ = nullptr;
  }

  // The loaded content; null before the first load and after Unload.
  T* GetData() const { return pData_; }

 private:
  T* pData_ = nullptr;
  LoadFunction fnLoad_;
  CreateFunction fnCreate_;
  ReleaseFunction fnRelease_;
};
