// Typed sends of declared messages: the kind (and engine type) each C++ value arrives as, checked at compile time.
#pragma once

#include <string>
#include <type_traits>

#include "Core/AbstractPointer.h"
#include "Core/MessageKinds.h"

namespace message_values_detail {

template <class V>
inline constexpr bool kIsText = std::is_same_v<V, std::string> || std::is_same_v<V, const char*> ||
                                std::is_same_v<V, char*> ||
                                (std::is_array_v<V> && std::is_same_v<std::remove_extent_t<V>, char>);

// The kind a value of type V arrives as: text as a string, a bool as a flag, every type the
// argument check does not tell apart as an engine value.
template <class V>
constexpr Arg::Kind KindOf() {
  if constexpr (std::is_same_v<V, double>)
    return Arg::Number;
  else if constexpr (std::is_same_v<V, int>)
    return Arg::Int;
  else if constexpr (kIsText<V>)
    return Arg::String;
  else if constexpr (std::is_same_v<V, bool>)
    return Arg::Flag;
  else
    return Arg::Value;
}

// Whether a value of type V fits argument `i` of messages declared with `kinds`: its kind, and
// for an engine value the very type the declaration names.
template <class V>
constexpr bool FitsArgument(const ArgumentList& kinds, unsigned i) {
  if constexpr (KindOf<V>() == Arg::Value)
    return DeclaresValue<V>(kinds, i);
  else
    return KindOf<V>() == kinds.kinds[i];
}

template <ArgumentList Kinds, class... Vs>
constexpr bool KindsMatch() {
  unsigned i = 0;
  return (FitsArgument<Vs>(Kinds, i++) && ...);
}

// A value as the box that carries it: text as std::string.
template <class V>
auto Box(const V& value) {
  if constexpr (kIsText<V>)
    return AbstractPointer<std::string>(std::string(value));
  else
    return AbstractPointer<V>(value);
}

}  // namespace message_values_detail

// Values of types Vs fit a message declared with Kinds: every required argument is there, none
// past the declared ones, each of its declared kind (double a number, int an int, text a string,
// bool a flag, any other type an engine value, and then only of the type the declaration names),
// and none already boxed.
template <ArgumentList Kinds, class... Vs>
concept ValuesFor = (sizeof...(Vs) >= Kinds.required) &&
                    (sizeof...(Vs) <= Kinds.count) && message_values_detail::KindsMatch<Kinds, Vs...>() &&
                    (!std::is_base_of_v<AbstractPointerBase, Vs> && ...);

// As ValuesFor, for a message delivered at once, which carries at most four arguments.
template <ArgumentList Kinds, class... Vs>
concept ValuesSentAtOnceFor = (sizeof...(Vs) <= 4) && ValuesFor<Kinds, Vs...>;
