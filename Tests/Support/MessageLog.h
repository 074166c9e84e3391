// Test support: records the messages of chosen names, with their arguments rendered as text.
#pragma once

#include <string>
#include <vector>

#include "Core/MessageHandler.h"

// Renders one argument box: numbers and strings by value, other boxes by their type code.
inline std::string RenderBox(AbstractPointerBase* box) {
  switch (box->GetType()) {
    case ARG_DOUBLE: {
      std::string text = std::to_string(*static_cast<double*>(box->GetValue()));
      text.erase(text.find_last_not_of('0') + 1);
      if (!text.empty() && text.back() == '.') text.pop_back();
      return text;
    }
    case ARG_INT: return std::to_string(*static_cast<int*>(box->GetValue()));
    case ARG_STRING: return "\"" + *static_cast<std::string*>(box->GetValue()) + "\"";
    default: return "#" + std::to_string(box->GetType());
  }
}

// A process-wide log (listeners are free functions): "Name(arg, arg)" per delivery.
inline std::vector<std::string>& MessageLogLines() {
  static std::vector<std::string> lines;
  return lines;
}

inline void LogMessage(AbstractPointerBase** args, unsigned count, AbstractPointerBase** data, unsigned) {
  std::string line = *static_cast<std::string*>(data[0]->GetValue()) + "(";
  for (unsigned i = 0; i < count; ++i) line += (i ? ", " : "") + RenderBox(args[i]);
  MessageLogLines().push_back(line + ")");
}

// Logs every delivery of each name in `names` (the name travels as the listener's data).
inline void RecordMessages(MessageHandler& bus, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    bus.AddListener(name, &LogMessage, MakeAbstractPointer(name), MakeAbstractPointer(0), "message-log");
  }
}

// Returns the lines logged so far and clears the log.
inline std::vector<std::string> TakeMessageLog() {
  std::vector<std::string> lines;
  lines.swap(MessageLogLines());
  return lines;
}
