// Reference counting shared by the device and everything it creates, plus a holding pointer.
#pragma once

#include <cstdint>
#include <utility>

namespace gpu {

// Base of every GPU object. A new object has one reference, owned by its creator;
// Release drops one and destroys the object when none is left.
class GpuObject {
 public:
  GpuObject(const GpuObject&) = delete;
  GpuObject& operator=(const GpuObject&) = delete;

  // Adds one reference. Returns the new count.
  uint32_t AddRef();

  // Drops one reference and destroys the object when it was the last. Returns the new count.
  uint32_t Release();

  // Current number of references (tests and diagnostics).
  uint32_t RefCount() const { return refs_; }

 protected:
  GpuObject() = default;
  virtual ~GpuObject() = default;

  // Runs when the count reaches zero; the default destroys the object.
  virtual void OnLastRelease();

 private:
  uint32_t refs_ = 1;
};

// Holds one reference to a GPU object; copying adds one, destruction releases it.
template <class T>
class GpuRef {
 public:
  GpuRef() = default;
  GpuRef(std::nullptr_t) {}
  // Takes over a reference the caller already owns (a Create* result).
  static GpuRef Adopt(T* object) {
    GpuRef ref;
    ref.object_ = object;
    return ref;
  }
  // Adds a reference of its own to `object`.
  explicit GpuRef(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  GpuRef(const GpuRef& other) : GpuRef(other.object_) {}
  GpuRef(GpuRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GpuRef& operator=(GpuRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GpuRef() { Reset(); }

  void Reset() {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }
  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

}  // namespace gpu
