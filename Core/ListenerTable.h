// A system's message listeners as one table, registered and removed together, each behind the argument check.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"

// Marks a row whose function reads none of its message's arguments: every message of the name
// reaches it, whatever it carries.
struct ReadsNoArguments {};
inline constexpr ReadsNoArguments kReadsNoArguments{};

// One listener: the message it answers with the posting its declaration marks, the function, and
// the arguments the function reads, which are the ones the message's declaration names. `always`,
// when set, runs on every delivery ahead of the check, whether the arguments fit or not: for a
// listener whose trace must show every request it received.
struct ListenerEntry {
  constexpr ListenerEntry() = default;
  // {msg::Name, &OnName}: reached by a message that fits the declared kinds of msg::Name.
  template <ArgumentList Kinds>
  constexpr ListenerEntry(const Message<Kinds>& answered, ListenerFunction called,
                          ListenerFunction calledAlways = nullptr)
      : message(answered.name), posting(answered.posting), function(called), expects(Kinds), always(calledAlways) {}
  // {msg::Name, &OnName, kReadsNoArguments}: reached by every message of the name.
  template <ArgumentList Kinds>
  constexpr ListenerEntry(const Message<Kinds>& answered, ListenerFunction called, ReadsNoArguments)
      : message(answered.name), posting(answered.posting), function(called), expects(kNoArguments) {}

  const char* message = nullptr;
  Posting posting = Posting::Droppable;
  ListenerFunction function = nullptr;
  ArgumentList expects;
  ListenerFunction always = nullptr;
};

// A system's listeners in registration order, and the system's name for the check's printed line.
template <std::size_t N>
struct ListenerTable {
  static constexpr std::size_t kSize = N;
  const char* system;
  std::array<ListenerEntry, N> entries;
};

// Builds a table from a braced list of entries: MakeListenerTable("Physics", {{...}, {...}}).
template <std::size_t N>
constexpr ListenerTable<N> MakeListenerTable(const char* system, const ListenerEntry (&entries)[N]) {
  ListenerTable<N> table{system, {}};
  for (std::size_t i = 0; i < N; ++i) table.entries[i] = entries[i];
  return table;
}

namespace listener_table_detail {

// What the bus calls for entry I of Table: the entry's function, only when the arguments fit.
template <const auto& Table, std::size_t I>
void CheckedListener(AbstractPointerBase** args, unsigned count, AbstractPointerBase** data, unsigned dataCount) {
  const ListenerEntry& entry = Table.entries[I];
  if (entry.always != nullptr) entry.always(args, count, data, dataCount);
  if (!ArgumentsFit(Table.system, entry.message, entry.expects, args, count)) return;
  const message_arguments_detail::RunningListener running(Table.system, entry.message, entry.expects, args, count);
  entry.function(args, count, data, dataCount);
}

template <const auto& Table, std::size_t... I>
constexpr std::array<ListenerFunction, sizeof...(I)> CheckedListeners(std::index_sequence<I...>) {
  return {&CheckedListener<Table, I>...};
}

// The functions the bus holds for Table, one per entry, in table order.
template <const auto& Table>
inline constexpr auto kCheckedListeners =
    CheckedListeners<Table>(std::make_index_sequence<std::remove_cvref_t<decltype(Table)>::kSize>());

}  // namespace listener_table_detail

// Registers every entry of Table, in table order and with the empty owner id of engine code.
// A message reaches an entry's function only when ArgumentsFit accepts its arguments. A message
// declared Posting::KeptAlways is kept always from here on, also when posted by name. Table is a
// constexpr object at namespace scope, made by MakeListenerTable:
//   constexpr auto kListeners = MakeListenerTable("Physics", {{msg::msgLoadLevel, &OnLoadLevel}});
//   AddListenerTable<kListeners>(Messages());
template <const auto& Table>
void AddListenerTable(MessageHandler& bus) {
  for (std::size_t i = 0; i < Table.entries.size(); ++i)
    bus.AddListener(Table.entries[i].message, Table.entries[i].posting,
                    listener_table_detail::kCheckedListeners<Table>[i]);
}

// Removes every registration AddListenerTable<Table> made; a second call finds nothing to remove.
template <const auto& Table>
void RemoveListenerTable(MessageHandler& bus) {
  for (std::size_t i = 0; i < Table.entries.size(); ++i)
    bus.RemoveListener(Table.entries[i].message, listener_table_detail::kCheckedListeners<Table>[i]);
}
