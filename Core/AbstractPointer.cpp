// Releasing pooled argument boxes and their pointer arrays.
#include "Core/AbstractPointer.h"

void DestroyPooledBox(AbstractPointerBase* box) {
  if (box != nullptr) box->DestroyPooled();
}

void DestroyPooledBoxArray(AbstractPointerBase** boxes, unsigned count) {
  if (boxes == nullptr) return;
  // Each slot is nulled after its box is destroyed; `count` also sizes the FreeMemory call, so it
  // must match the allocation.
  for (unsigned i = 0; i < count; ++i) {
    DestroyPooledBox(boxes[i]);
    boxes[i] = nullptr;
  }
  FreeMemory(boxes, count * sizeof(AbstractPointerBase*));
}
