// A message's declaration: its name and the kinds of the arguments it carries, written once in its names header.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <type_traits>

// The kinds an argument can have. Scripts can send any message name, but only with numbers and
// strings: a listener that expects Int or Value at some position cannot be reached by a script.
namespace Arg {
enum class Kind : unsigned char {
  Number,  // double (type code 0)
  Int,     // int (type code 1)
  String,  // std::string (type code 2)
  Value,   // an engine value (type code 7): a handle, a device record, an unsigned size
  Flag,    // a bool from engine code (code 7) or a number from a script (code 0, non-zero is true)
};
using enum Kind;
}  // namespace Arg

// Stands for the C++ type of an engine value in a declaration. A message's kinds are a template
// argument, which can hold an address but not a type, so each type has one of these objects and
// the typed sends and reads compare their addresses when they compile.
struct EngineValueType {};

namespace message_kinds_detail {

template <class T>
inline constexpr EngineValueType kEngineValueType{};

// Not constexpr on purpose: reaching them while a declaration is built at compile time fails the
// build. The second is only reached from a consteval constructor, which never runs, so it has no body.
void TooManyArguments();
void EngineValueWithoutType();

// Types that arrive as a kind of their own (Number, Int, Flag, String), never as an engine value.
template <class T>
inline constexpr bool kHasKindOfItsOwn =
    std::is_same_v<T, double> || std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

// A type a declaration can name as an engine value: a plain type (what the typed sends deduce)
// without a kind of its own.
template <class T>
concept EngineValue = std::is_same_v<T, std::remove_cvref_t<T>> && !std::is_array_v<T> && !kHasKindOfItsOwn<T>;

}  // namespace message_kinds_detail

// The object standing for engine values of type T.
template <class T>
constexpr const EngineValueType* EngineValueTypeOf() {
  return &message_kinds_detail::kEngineValueType<T>;
}

// One argument as a declaration writes it: Arg::Number, Arg::Int, Arg::String, Arg::Flag, or an
// engine value with its C++ type, Arg::ValueOf<T>. A bare Arg::Value does not compile: the typed
// sends could not tell a wrong engine value from the right one.
struct DeclaredArg {
  // Arg::Number, Arg::Int, Arg::String or Arg::Flag.
  consteval DeclaredArg(Arg::Kind argKind) : kind(argKind) {
    if (argKind == Arg::Value) message_kinds_detail::EngineValueWithoutType();
  }
  // An engine value of the type `type` stands for; Arg::ValueOf<T> makes it.
  explicit constexpr DeclaredArg(const EngineValueType* type) : kind(Arg::Value), valueType(type) {}

  Arg::Kind kind;
  const EngineValueType* valueType = nullptr;
};

namespace Arg {
// An engine value of type T (`Arg::ValueOf<DataHandle<Database>>`): typed sends take only a T
// there, and a listener reads it with ValueArgument<T>.
template <message_kinds_detail::EngineValue T>
inline constexpr DeclaredArg ValueOf{EngineValueTypeOf<T>()};
}  // namespace Arg

// The arguments of a message, in order: the first `required` must be present, the others may be.
// At an engine value's position, `valueTypes` holds its type (null elsewhere).
struct ArgumentList {
  static constexpr unsigned kMaxArguments = 5;
  std::array<Arg::Kind, kMaxArguments> kinds{};
  std::array<const EngineValueType*, kMaxArguments> valueTypes{};
  unsigned count = 0;
  unsigned required = 0;
};

// No argument: every message of the name fits.
inline constexpr ArgumentList kNoArguments{};

// The list of `required` arguments followed by `optional` ones (at most five in all).
constexpr ArgumentList Expects(std::initializer_list<DeclaredArg> required,
                               std::initializer_list<DeclaredArg> optional = {}) {
  ArgumentList list;
  if (required.size() + optional.size() > ArgumentList::kMaxArguments) {
    message_kinds_detail::TooManyArguments();
    return list;
  }
  for (const DeclaredArg& arg : required) {
    list.kinds[list.count] = arg.kind;
    list.valueTypes[list.count++] = arg.valueType;
  }
  list.required = list.count;
  for (const DeclaredArg& arg : optional) {
    list.kinds[list.count] = arg.kind;
    list.valueTypes[list.count++] = arg.valueType;
  }
  return list;
}

// Whether argument `i` of messages declared with `kinds` is an engine value of type T.
template <class T>
constexpr bool DeclaresValue(const ArgumentList& kinds, unsigned i) {
  return i < kinds.count && kinds.kinds[i] == Arg::Value && kinds.valueTypes[i] == EngineValueTypeOf<T>();
}

// Whether the bus may drop a post of a message when the queue is flooded: a listener's post beyond
// a pass's cap and a script's post beyond the scripts' ceiling (MessageHandler). The requests and
// announcements the engine acts on (the exit, pause, menu and level messages) are KeptAlways, so
// no flood of other messages can lose them.
enum class Posting : bool { Droppable, KeptAlways };

// A message name with the kinds of its arguments, and whether it is kept always, declared once
// in namespace `msg` of the names header of its owner:
//   inline constexpr Message<Expects({Arg::String})> msgLoadLevel{"msgLoadLevel", Posting::KeptAlways};  // (new level)
//   inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number})> SetBodySpeed{
//       "SetBodySpeed"};  // (object handle, speed)
// Listener rows take the kinds from here, the bus's typed PostMessage and SendImmediate accept
// only values of these kinds (at an engine value's position, only a value of its type), and
// ValueArgument<T> compiles only for a position declared as a T. The name reads as text where
// text is wanted (a printed line); the bus's untyped calls do not take it, so engine code cannot
// send it unchecked. The typed calls and the listener tables hand the bus the mark with the name,
// so a message kept always is kept from the first of them on, also when a script posts it by name.
template <ArgumentList Kinds>
struct Message {
  static constexpr ArgumentList kKinds = Kinds;
  const char* name;
  Posting posting = Posting::Droppable;
  constexpr operator const char*() const { return name; }
};

// The type of messages declared like `Declared`, for a function that sends any of them:
//   void PostButton(const MessageOf<msg::scr::ControllerButton>& event, double pad, const char* name);
template <const auto& Declared>
using MessageOf = std::remove_cvref_t<decltype(Declared)>;
