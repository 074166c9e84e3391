// The one argument check of the engine's listeners and its printed line.
#include "Core/MessageArguments.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>

#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

namespace {

// The serial of the message last refused with a printed line. Every system that answers a name
// checks the message on its own, and a message several of them refuse gets one line, not one each.
std::uint64_t gLastReportedSerial = 0;

// The innermost table listener running, null outside every one.
const message_arguments_detail::RunningListener* gRunning = nullptr;

// Whether `box` (present, holding its value) carries an argument of `kind`. Of the engine values
// only a bool is a flag: the flag's read takes the box for one.
bool KindAccepts(Arg::Kind kind, const AbstractPointerBase& box) {
  const unsigned type = box.GetType();
  switch (kind) {
    case Arg::Number: return type == ARG_DOUBLE;
    case Arg::Int: return type == ARG_INT;
    case Arg::String: return type == ARG_STRING;
    case Arg::Value: return type == ARG_OTHER;
    case Arg::Flag: return type == ARG_DOUBLE || dynamic_cast<const AbstractPointer<bool>*>(&box) != nullptr;
  }
  return false;
}

const char* KindName(Arg::Kind kind) {
  switch (kind) {
    case Arg::Number: return "number";
    case Arg::Int: return "int";
    case Arg::String: return "string";
    case Arg::Value: return "engine value";
    case Arg::Flag: return "flag";
  }
  return "?";
}

// A box the listener can read: present and still holding its value (a pool that gave no block
// leaves either missing).
bool Readable(AbstractPointerBase* box) { return box != nullptr && box->GetValue() != nullptr; }

// The kinds of `expects`, optional ones in brackets; position `typed` (if any) shows `typeName`
// for its kind.
std::string Describe(const ArgumentList& expects, unsigned typed = ArgumentList::kMaxArguments,
                     const std::string& typeName = "") {
  std::string text = "(";
  for (unsigned i = 0; i < expects.count; ++i) {
    if (i == expects.required)
      text += i == 0 ? "[" : "[, ";
    else if (i > 0)
      text += ", ";
    text += i == typed ? typeName : KindName(expects.kinds[i]);
  }
  if (expects.required < expects.count) text += "]";
  return text + ")";
}

std::string Describe(AbstractPointerBase** args, unsigned count) {
  std::string text = "(";
  for (unsigned i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    AbstractPointerBase* box = args != nullptr ? args[i] : nullptr;
    if (!Readable(box)) {
      text += "nothing";
      continue;
    }
    switch (box->GetType()) {
      case ARG_DOUBLE: text += "number"; break;
      case ARG_INT: text += "int"; break;
      case ARG_STRING: text += "string"; break;
      case ARG_OTHER: text += "engine value"; break;
      default: text += "type " + std::to_string(box->GetType()); break;
    }
  }
  return text + ")";
}

bool Fits(const ArgumentList& expects, AbstractPointerBase** args, unsigned count) {
  if (count < expects.required) return false;
  for (unsigned i = 0; i < expects.count && i < count; ++i) {
    AbstractPointerBase* box = args != nullptr ? args[i] : nullptr;
    if (!Readable(box) || !KindAccepts(expects.kinds[i], *box)) return false;
  }
  return true;
}

// The type's name as written in code ("DataHandle<Database>"), or the compiler's name for it.
std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : type.name();
  std::free(readable);
  return name;
}

}  // namespace

namespace message_arguments_detail {

RunningListener::RunningListener(const char* system, const char* message, const ArgumentList& expects,
                                 AbstractPointerBase** args, unsigned count)
    : system_(system), message_(message), expects_(expects), args_(args), count_(count), outer_(gRunning) {
  gRunning = this;
}

RunningListener::~RunningListener() { gRunning = outer_; }

void RefuseValue(unsigned i, const std::type_info& expected) {
  HP_FAIL_IF(gRunning == nullptr, "Engine values are read inside a listener table's function");
  if (gRunning == nullptr) return;
  const RunningListener& running = *gRunning;
  ReportIgnoredMessage(running.system_, running.message_, Describe(running.expects_, i, TypeName(expected)).c_str(),
                       running.args_, running.count_);
}

}  // namespace message_arguments_detail

bool ArgumentsFit(const char* system, const char* message, const ArgumentList& expects, AbstractPointerBase** args,
                  unsigned count) {
  if (Fits(expects, args, count)) return true;
  ReportIgnoredMessage(system, message, Describe(expects).c_str(), args, count);
  return false;
}

void ReportIgnoredMessage(const char* system, const char* message, const char* expected, AbstractPointerBase** args,
                          unsigned count) {
  ReportRefusedMessage(system, message, std::string("expects ") + expected + ", got " + Describe(args, count));
}

void ReportRefusedMessage(const char* system, const char* message, const std::string& reason) {
  const MessageHandler* bus = GetCoreServices().pMessageHandler;
  const std::uint64_t serial = bus != nullptr ? bus->GetDeliveringSerial() : 0;
  if (serial != 0 && serial == gLastReportedSerial) return;
  gLastReportedSerial = serial;
  // `system` is the refusing system's area (scripts/check-prints.sh holds engine callers to the
  // names of PrintArea), written here as the line's prefix.
  PrintRaw("%s: \"%s\" ignored: %s\n", system, message, reason.c_str());
}

double NumberArgument(AbstractPointerBase** args, unsigned i) {
  return *static_cast<const double*>(args[i]->GetValue());
}

int IntArgument(AbstractPointerBase** args, unsigned i) { return *static_cast<const int*>(args[i]->GetValue()); }

const std::string& StringArgument(AbstractPointerBase** args, unsigned i) {
  return *static_cast<const std::string*>(args[i]->GetValue());
}

bool FlagArgument(AbstractPointerBase** args, unsigned i) {
  if (args[i]->GetType() == ARG_DOUBLE) return NumberArgument(args, i) != 0.0;
  // Engine code sends the flag as a bool, the only engine value the check lets through.
  return *static_cast<const bool*>(args[i]->GetValue());
}
