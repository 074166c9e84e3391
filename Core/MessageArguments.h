// The one check of a message's arguments against what a listener expects, and the reads after it.
#pragma once

#include <string>
#include <typeinfo>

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

namespace message_arguments_detail {

// The table listener running now (the innermost while deliveries nest), for the line of a
// refused engine value. A listener table marks each call of an entry's function with one.
class RunningListener {
 public:
  RunningListener(const char* system, const char* message, const ArgumentList& expects, AbstractPointerBase** args,
                  unsigned count);
  RunningListener(const RunningListener&) = delete;
  RunningListener& operator=(const RunningListener&) = delete;
  ~RunningListener();

  const char* system_;
  const char* message_;
  const ArgumentList& expects_;
  AbstractPointerBase** args_;
  unsigned count_;

 private:
  const RunningListener* outer_;
};

// Prints the check's line for argument `i` of the running listener's message, which holds
// another engine value than the `expected` type.
void RefuseValue(unsigned i, const std::type_info& expected);

}  // namespace message_arguments_detail

// The engine value of type T at argument I of a message declared like `declared`, read inside a
// listener table's function. It compiles only where the declaration names a T at I
// (Arg::ValueOf<T>), so the read and the typed sends agree on the type. A message sent by name
// with boxes may still hold another engine value there (the check knows only that the argument
// is neither number nor string): null then, with the check's one line
// (`System: "Name" ignored: expects (...), got (...)`), and the listener ignores the message.
template <class T, unsigned I, ArgumentList Kinds>
const T* ValueArgument(const Message<Kinds>& /*declared*/,
                       AbstractPointerBase** args) requires(DeclaresValue<T>(Kinds, I)) {
  if (auto* box = dynamic_cast<AbstractPointer<T>*>(args[I])) return static_cast<const T*>(box->GetValue());
  message_arguments_detail::RefuseValue(I, typeid(T));
  return nullptr;
}
