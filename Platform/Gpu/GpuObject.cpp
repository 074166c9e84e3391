// Reference counting of GPU objects.
#include "Platform/Gpu/GpuObject.h"

#include "Core/Assert.h"

namespace gpu {

uint32_t GpuObject::AddRef() { return ++refs_; }

uint32_t GpuObject::Release() {
  // The check comes before the decrement because an unsigned count of 0 would wrap.
  HP_FAIL_IF(refs_ == 0, "GPU object released more often than referenced");
  if (--refs_ != 0) return refs_;
  // This runs only when the count reaches zero. The default deletes `this`, so nothing may touch
  // the object afterwards.
  OnLastRelease();
  return 0;
}

void GpuObject::OnLastRelease() { delete this; }

}  // namespace gpu
