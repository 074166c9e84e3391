// One message in flight: taking over and releasing its argument boxes.
#include "Core/MessageData.h"

MessageData::~MessageData() {
  for (unsigned i = 0; i < uArgCount_; ++i) DestroyPooledBox(apArgs_[i]);
}

void MessageData::Set(unsigned nameId, AbstractPointerBase* const* args, unsigned count) {
  uNameId_ = nameId;
  uArgCount_ = count;
  for (unsigned i = 0; i < count; ++i) apArgs_[i] = args[i];
}
