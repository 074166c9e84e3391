// One message in flight: the bus's id for its name and the argument boxes it owns.
#pragma once

#include <cstdint>

#include "Core/AbstractPointer.h"

// Most arguments a message carries (a posted one; one sent at once carries at most four).
constexpr unsigned kMaxMessageArguments = 5;

class MessageData {
 public:
  MessageData() = default;
  MessageData(const MessageData&) = delete;
  MessageData& operator=(const MessageData&) = delete;
  // Releases every box and its value.
  ~MessageData();

  // Names the message by the bus's id for it and takes over `count` (at most
  // kMaxMessageArguments) pooled boxes; the array `args` stays the caller's. The boxes are held
  // inside the message, so a message costs no pooled block beyond its own and its boxes'.
  void Set(unsigned nameId, AbstractPointerBase* const* args, unsigned count);

  // The boxes, null when there are none.
  AbstractPointerBase** GetArgs() { return uArgCount_ != 0 ? apArgs_ : nullptr; }
  unsigned GetArgCount() const { return uArgCount_; }
  unsigned GetNameId() const { return uNameId_; }

  // Order in which the bus made its messages (posted or sent at once); 0 for none.
  std::uint64_t uSerial_ = 0;
  // Posted by a script (MessageHandler::ScriptPosts): counted against the scripts' ceiling while queued.
  bool bFromScript_ = false;

 private:
  unsigned uNameId_ = 0;
  unsigned uArgCount_ = 0;
  AbstractPointerBase* apArgs_[kMaxMessageArguments] = {};
};
