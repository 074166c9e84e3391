// A message's declaration: its name and the kinds of the arguments it carries, written once in its names header.
#pragma once

#include <array>
#include <initializer_list>
#include <type_traits>

// The kind of one argument. Scripts can send any message name, but only with numbers and
// strings: a listener that expects Int or Value at some position cannot be reached by a script.
enum class Arg : unsigned char {
  Number,  // double (type code 0)
  Int,     // int (type code 1)
  String,  // std::string (type code 2)
  Value,   // any other engine value (type code 7): a handle, a device record, an unsigned size
  Flag,    // a bool from engine code (code 7) or a number from a script (code 0, non-zero is true)
};

// The arguments of a message, in order: the first `required` must be present, the others may be.
struct ArgumentList {
  static constexpr unsigned kMaxArguments = 5;
  std::array<Arg, kMaxArguments> kinds{};
  unsigned count = 0;
  unsigned required = 0;
};

// No argument: every message of the name fits.
inline constexpr ArgumentList kNoArguments{};

namespace message_kinds_detail {
// Not constexpr on purpose: reaching it while a declaration is built at compile time fails the build.
void TooManyArguments();
}  // namespace message_kinds_detail

// The list of `required` kinds followed by `optional` ones (at most five in all).
constexpr ArgumentList Expects(std::initializer_list<Arg> required, std::initializer_list<Arg> optional = {}) {
  ArgumentList list;
  if (required.size() + optional.size() > ArgumentList::kMaxArguments) {
    message_kinds_detail::TooManyArguments();
    return list;
  }
  for (Arg kind : required) list.kinds[list.count++] = kind;
  list.required = list.count;
  for (Arg kind : optional) list.kinds[list.count++] = kind;
  return list;
}

// A message name with the kinds of its arguments, declared once in namespace `msg` of the
// names header of its owner:
//   inline constexpr Message<Expects({Arg::String})> msgLoadLevel{"msgLoadLevel"};  // (new level)
// Listener rows take the kinds from here, and the bus's typed PostMessage and SendImmediate
// accept only values of these kinds. The name reads as text where text is wanted (a printed
// line); the bus's untyped calls do not take it, so engine code cannot send it unchecked.
template <ArgumentList Kinds>
struct Message {
  static constexpr ArgumentList kKinds = Kinds;
  const char* name;
  constexpr operator const char*() const { return name; }
};

// The type of messages declared like `Declared`, for a function that sends any of them:
//   void PostButton(const MessageOf<msg::scr::ControllerButton>& event, double pad, const char* name);
template <const auto& Declared>
using MessageOf = std::remove_cvref_t<decltype(Declared)>;
