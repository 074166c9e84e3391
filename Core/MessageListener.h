// One registration on the message bus: a callback, its own data boxes, a name and an owner id.
#pragma once

#include <string>

#include "Core/AbstractPointer.h"

// The one listener signature: (argument boxes, argument count, data boxes, data count). Arrays
// are null when their count is 0. Listeners are declared with it: `static Listener OnLoadLevel;`.
using Listener = void(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase** data, unsigned dataCount);
// A listener as the bus holds it.
using ListenerFunction = Listener*;

class MessageListener {
 public:
  MessageListener() = default;
  MessageListener(const MessageListener&) = delete;
  MessageListener& operator=(const MessageListener&) = delete;
  // Releases the data boxes and their array.
  ~MessageListener();

  // Stores the registration. With data (dataCount > 0) the listener takes over the array and its
  // boxes, and an empty message name fails "Cannot have blank message".
  void Set(ListenerFunction function, AbstractPointerBase** data, unsigned dataCount, std::string message,
           std::string ownerId);

  // Calls the function with the message's boxes and this listener's data.
  void Call(AbstractPointerBase** args, unsigned argCount) const;

  // True for the same function when ownerId is empty or equals this listener's owner id.
  bool Matches(ListenerFunction function, const std::string& ownerId) const;

  // Set when removed during a delivery; the bus erases it once the outermost delivery returns.
  bool bRemoved_ = false;

 private:
  ListenerFunction fnCallback_ = nullptr;
  AbstractPointerBase** ppData_ = nullptr;
  unsigned uDataCount_ = 0;
  std::string sMessage_;
  std::string sOwnerID_;
};
