// One selectable entry of a menu: the message it posts when chosen and that message's argument.
#pragma once

#include <string>

class MenuItem {
 public:
  // An item named `name` that posts `eventMessage` with the argument "EMPTY" until one is set.
  MenuItem(std::string name, std::string eventMessage);

  // Replaces the argument the item's message carries.
  void SetMessageParam(const char* text);

  // Posts the item's message, queued, with its one string argument.
  void Fire() const;

  const std::string& GetName() const { return name_; }
  const std::string& GetEventMessage() const { return eventMessage_; }
  const std::string& GetMessageParam() const { return messageParam_; }

 private:
  std::string name_;
  std::string eventMessage_;
  std::string messageParam_ = "EMPTY";
};
