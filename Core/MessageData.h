// One message in flight: a name and the argument boxes it owns.
#pragma once

#include <cstdint>
#include <string>

#include "Core/AbstractPointer.h"

class MessageData {
 public:
  MessageData() = default;
  MessageData(const MessageData&) = delete;
  MessageData& operator=(const MessageData&) = delete;
  // Releases every box, its value and the pointer array.
  ~MessageData();

  // Names the message and takes over `count` pooled boxes (the array `args` stays the caller's).
  void Set(const std::string& name, AbstractPointerBase** args, unsigned count);

  AbstractPointerBase** GetArgs() const { return ppArgs_; }
  unsigned GetArgCount() const { return uArgCount_; }

  std::string sName_ = "DefaultCtor";
  // Order in which the bus made its messages (posted or sent at once); 0 for none.
  std::uint64_t uSerial_ = 0;

 private:
  AbstractPointerBase** ppArgs_ = nullptr;
  unsigned uArgCount_ = 0;
};
