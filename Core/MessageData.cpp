// One message in flight: taking over and releasing its argument boxes.
#include "Core/MessageData.h"

MessageData::~MessageData() { DestroyPooledBoxArray(ppArgs_, uArgCount_); }

void MessageData::Set(const std::string& name, AbstractPointerBase** args, unsigned count) {
  uArgCount_ = count;
  sName_ = name;
  if (count == 0) {
    ppArgs_ = nullptr;
    return;
  }
  ppArgs_ = static_cast<AbstractPointerBase**>(AllocateMemory(count * sizeof(AbstractPointerBase*)));
  for (unsigned i = 0; i < count; ++i) ppArgs_[i] = args[i];
}
