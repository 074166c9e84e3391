// The one check of a message's arguments against what a listener expects, and the reads after it.
#pragma once

#include <string>

#include "Core/AbstractPointer.h"
#include "Core/MessageKinds.h"

// The one argument check of the engine's listeners. A message fits when it carries every
// required argument and each listed argument it carries has the listed kind; arguments past the
// listed ones are ignored, as the listener never reads them. A message that does not fit gets
// one printed line,
//   <system>: "<message>" ignored: expects (<kinds>), got (<kinds>)
// and the result false. The line is printed once per message: where several systems refuse one
// delivery of the bus, the first to refuse it speaks for all.
bool ArgumentsFit(const char* system, const char* message, const ArgumentList& expects, AbstractPointerBase** args,
                  unsigned count);

// Prints the check's one line for a message refused for a reason the kinds cannot tell (an
// engine value of another type than the listener reads): `expected` stands in for the kinds.
void ReportIgnoredMessage(const char* system, const char* message, const char* expected, AbstractPointerBase** args,
                          unsigned count);

// Prints `<system>: "<message>" ignored: <reason>` for a message a listener refuses on its values
// (a level that is not loaded, a pad out of range); like the check's line, once per message.
void ReportRefusedMessage(const char* system, const char* message, const std::string& reason);

// Reads of argument `i`, valid only after ArgumentsFit has accepted its kind.
double NumberArgument(AbstractPointerBase** args, unsigned i);
int IntArgument(AbstractPointerBase** args, unsigned i);
const std::string& StringArgument(AbstractPointerBase** args, unsigned i);
bool FlagArgument(AbstractPointerBase** args, unsigned i);

// An engine value (Arg::Value): the check knows only that it is not a number or a string, so T
// is the type the message's senders put there.
template <class T>
const T& ValueArgument(AbstractPointerBase** args, unsigned i) {
  return *static_cast<const T*>(args[i]->GetValue());
}
