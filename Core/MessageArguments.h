// What a listener expects of a message's arguments, the one check of them, and the reads after it.
#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "Core/AbstractPointer.h"

// The kind of one argument. Scripts can send any message name, but only with numbers and
// strings: a listener that expects Int or Value at some position cannot be reached by a script.
enum class Arg : unsigned char {
  Number,  // double (type code 0)
  Int,     // int (type code 1)
  String,  // std::string (type code 2)
  Value,   // any other engine value (type code 7): a handle, a device record, an unsigned size
  Flag,    // a bool from engine code (code 7) or a number from a script (code 0, non-zero is true)
};

// The arguments a listener reads, in order: the first `required` must be present, the others are
// read only when the message carries them.
struct ArgumentList {
  static constexpr unsigned MAX_ARGUMENTS = 5;
  std::array<Arg, MAX_ARGUMENTS> kinds{};
  unsigned count = 0;
  unsigned required = 0;
};

// A listener that reads no argument: every message of its name fits.
inline constexpr ArgumentList kNoArguments{};

namespace message_arguments_detail {
// Not constexpr on purpose: reaching it while a table is built at compile time fails the build.
void TooManyArguments();
}  // namespace message_arguments_detail

// The list of `required` kinds followed by `optional` ones (at most five in all).
constexpr ArgumentList Expects(std::initializer_list<Arg> required, std::initializer_list<Arg> optional = {}) {
  ArgumentList list;
  if (required.size() + optional.size() > ArgumentList::MAX_ARGUMENTS) {
    message_arguments_detail::TooManyArguments();
    return list;
  }
  for (Arg kind : required) list.kinds[list.count++] = kind;
  list.required = list.count;
  for (Arg kind : optional) list.kinds[list.count++] = kind;
  return list;
}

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
