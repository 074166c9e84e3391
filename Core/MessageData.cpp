// One message in flight: taking over and releasing its argument boxes and its kept name.
#include "Core/MessageData.h"

#include "Core/MemoryManager.h"

MessageData::~MessageData() {
  for (unsigned i = 0; i < uArgCount_; ++i) DestroyPooledBox(apArgs_[i]);
  if (pKeptName_ != nullptr) MemoryManager::Free(pKeptName_);
}

void MessageData::Set(unsigned nameId, AbstractPointerBase* const* args, unsigned count) {
  uNameId_ = nameId;
  uArgCount_ = static_cast<std::uint8_t>(count);
  for (unsigned i = 0; i < count; ++i) apArgs_[i] = args[i];
}

void MessageData::KeepName(std::string_view name) { pKeptName_ = MemoryManager::Construct<std::string>(name); }
