// Releasing a reference-counted GPU object and clearing the pointer that held it.
#pragma once

namespace D3D10 {

// Releases `object` when set and clears the pointer (each GPU object has one owning pointer).
template <class T>
void SafeRelease(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

}  // namespace D3D10
