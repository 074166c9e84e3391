// One message in flight: the bus's id for its name and the argument boxes it owns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Core/AbstractPointer.h"

// Most arguments a message carries (a posted one; one sent at once carries at most four).
constexpr unsigned kMaxMessageArguments = 5;

class MessageData {
 public:
  MessageData() = default;
  MessageData(const MessageData&) = delete;
  MessageData& operator=(const MessageData&) = delete;
  // Releases every box and its value, and the name it keeps.
  ~MessageData();

  // Names the message by the bus's id for it and takes over `count` (at most
  // kMaxMessageArguments) pooled boxes; the array `args` stays the caller's. The boxes are held
  // inside the message, so a message costs no pooled block beyond its own and its boxes'.
  void Set(unsigned nameId, AbstractPointerBase* const* args, unsigned count);
  // Keeps a copy of `name` with the message: for a post under a name the bus has no id for yet,
  // whose listeners are found by name when it is delivered.
  void KeepName(std::string_view name);

  // The boxes, null when there are none.
  AbstractPointerBase** GetArgs() { return uArgCount_ != 0 ? apArgs_ : nullptr; }
  unsigned GetArgCount() const { return uArgCount_; }
  unsigned GetNameId() const { return uNameId_; }
  // The name KeepName kept; null when none was.
  const std::string* GetKeptName() const { return pKeptName_; }

  // Order in which the bus made its messages (posted or sent at once); 0 for none.
  std::uint64_t uSerial_ = 0;

 private:
  // Ordered so that the message, its flag below included, fills one 64-byte block.
  std::string* pKeptName_ = nullptr;  // pooled
  AbstractPointerBase* apArgs_[kMaxMessageArguments] = {};
  unsigned uNameId_ = 0;
  std::uint8_t uArgCount_ = 0;

 public:
  // Posted by a script (MessageHandler::ScriptPosts): counted against the scripts' ceiling while queued.
  bool bFromScript_ = false;
};
