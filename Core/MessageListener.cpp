// One registration on the message bus.
#include "Core/MessageListener.h"

#include "Core/Assert.h"

// The data boxes go out with their array through DestroyPooledBoxArray; a listener registered
// without data holds a null array and a count of 0.
MessageListener::~MessageListener() { DestroyPooledBoxArray(ppData_, uDataCount_); }

void MessageListener::Set(ListenerFunction function, AbstractPointerBase** data, unsigned dataCount,
                          std::string message, std::string ownerId) {
  fnCallback_ = function;
  // Cleared first, so a registration with a count of 0 keeps no array even when `data` is
  // non-null; only one with data takes the array over.
  ppData_ = nullptr;
  uDataCount_ = dataCount;
  sMessage_ = std::move(message);
  sOwnerID_ = std::move(ownerId);
  if (dataCount != 0) {
    HP_FAIL_IF(sMessage_ == "", "Cannot have blank message");
    ppData_ = data;
  }
}

void MessageListener::Call(AbstractPointerBase** args, unsigned argCount) const {
  fnCallback_(args, argCount, ppData_, uDataCount_);
}

bool MessageListener::Matches(ListenerFunction function, const std::string& ownerId) const {
  // An empty ownerId matches every registration of the function: Matches(f, "") is true for any
  // owner, Matches(f, "door") only where the owner id is "door".
  return fnCallback_ == function && (ownerId.empty() || ownerId == sOwnerID_);
}
