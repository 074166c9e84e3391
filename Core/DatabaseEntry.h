// Database entries: the type-erased base and the typed entry that owns one pooled value.
#pragma once

#include <cstdio>
#include <forward_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Core/DataHandle.h"
#include "Core/MemoryManager.h"
#include "Core/Print.h"

class Database;

// Kind codes of database values, as code that does not know T sees them.
enum MetaType : unsigned {
  META_DOUBLE = 0,
  META_INT = 1,
  META_STRING = 2,
  META_BOOL = 3,
  META_DATABASE = 4,
  META_OTHER = 6,
  META_MISSING = 7,  // what a lookup of a missing key reports
};

// The kind code of T: the five coded kinds, and META_OTHER for every other type.
template <class T>
constexpr unsigned MetaTypeOf() {
  if constexpr (std::is_same_v<T, double>)
    return META_DOUBLE;
  else if constexpr (std::is_same_v<T, int>)
    return META_INT;
  else if constexpr (std::is_same_v<T, std::string>)
    return META_STRING;
  else if constexpr (std::is_same_v<T, bool>)
    return META_BOOL;
  else if constexpr (std::is_same_v<T, Database>)
    return META_DATABASE;
  else
    return META_OTHER;
}

// One database value seen without its type. Entries live in pool blocks and end through
// Destroy(): the destructor, then the entry's block back to its pool.
class MetaDatabaseEntry {
 public:
  virtual ~MetaDatabaseEntry() = default;
  // Writes the entry to stdout, `indent` levels of two spaces deep.
  virtual void Print(int indent) const = 0;
  // Byte size of the entry object itself (the same for every value type).
  virtual unsigned GetSize() const = 0;
  // A pooled copy of the entry and its value (a deep copy for a Database); kind code unset.
  virtual MetaDatabaseEntry* Clone() const = 0;
  // The C++ type of the value, so a lookup can refuse a handle of another type.
  virtual const std::type_info& GetValueType() const = 0;
  // The name the entry was added under.
  virtual const std::string& GetName() const = 0;
  // Runs the destructor and gives the entry's block back; the entry is gone afterwards. The same
  // as reading GetSize(), destroying and FreeMemory(entry, size), with the size class known.
  virtual void Destroy() = 0;

  unsigned GetType() const { return uMetaType_; }
  void SetType(unsigned type) { uMetaType_ = type; }

 protected:
  unsigned uMetaType_ = META_MISSING;  // set when the entry is added to a database
};

// Writes the print line of one value after the indentation.
template <class T>
void PrintEntryLine(const std::string& name, const T& value) {
  const char* n = name.c_str();
  // The print lines are fixed texts: printed raw, without an area.
  // clang-format off
  if constexpr (std::is_same_v<T, double>) PrintRaw("double (%s) = %f\n", n, value);
  else if constexpr (std::is_same_v<T, int>) PrintRaw("int (%s) = %d\n", n, value);
  else if constexpr (std::is_same_v<T, std::string>) PrintRaw("string (%s) = %s\n", n, value.c_str());
  else if constexpr (std::is_same_v<T, Database>) PrintRaw("Database (%s) =\n", n);
  else if constexpr (std::is_same_v<T, float>) PrintRaw("float (%s) = %f\n", n, static_cast<double>(value));
  else if constexpr (std::is_same_v<T, char>) PrintRaw("char (%s) = %c\n", n, value);
  else if constexpr (std::is_same_v<T, unsigned>) PrintRaw("int (%s) = %i\n", n, value);
  else PrintRaw("unknown (%s)\n", n);  // bool and every record, matrix and pointer type
  // clang-format on
}

// One value of type T under a name; owns a pooled copy of the value.
template <class T>
class DatabaseEntry final : public MetaDatabaseEntry {
 public:
  // Holds a pooled copy of `value`.
  DatabaseEntry(const T& value, std::string_view name) : pValue_(MemoryManager::Allocate<T>(value)), sName_(name) {}
  // Holds a pooled T made from `source` (a string from its characters): no T is made first to be
  // copied.
  template <class Source>
  DatabaseEntry(std::in_place_t, const Source& source, std::string_view name)
      : pValue_(MemoryManager::Construct<T>(source)), sName_(name) {}
  // Holds a value-initialised T (0, false, empty string, an empty Database, ...).
  explicit DatabaseEntry(std::string_view name) : pValue_(MemoryManager::Construct<T>()), sName_(name) {}
  DatabaseEntry(const DatabaseEntry&) = delete;
  DatabaseEntry& operator=(const DatabaseEntry&) = delete;

  ~DatabaseEntry() override {
    MemoryManager::Free<T>(pValue_);
    pValue_ = nullptr;
    for (DataHandle<T>* handle : lstHandles_) {
      handle->pData_ = nullptr;
      handle->pEntry_ = nullptr;
    }
  }

  void Print(int indent) const override {
    for (int i = 0; i < indent; ++i) PrintRawText("  ");
    PrintEntryLine(sName_, *pValue_);
    if constexpr (std::is_same_v<T, Database>) pValue_->Print(indent);
  }

  unsigned GetSize() const override {
    static_assert(sizeof(DatabaseEntry) <= 64, "every entry lives in the 64-byte pool class");
    return sizeof(DatabaseEntry<T>);
  }

  MetaDatabaseEntry* Clone() const override { return MemoryManager::Construct<DatabaseEntry<T>>(*pValue_, sName_); }

  const std::type_info& GetValueType() const override { return typeid(T); }
  const std::string& GetName() const override { return sName_; }
  void Destroy() override { MemoryManager::Free<DatabaseEntry>(this); }

  // A handle to this entry's value.
  DataHandle<T> GetHandle() { return DataHandle<T>(pValue_, this); }

  // Has `handle` cleared (both pointers) when this entry ends, so its holder can tell the entry is
  // gone without touching it. The holder calls Unwatch first if it stops watching earlier.
  void Watch(DataHandle<T>* handle) { lstHandles_.push_front(handle); }
  void Unwatch(DataHandle<T>* handle) { lstHandles_.remove(handle); }

 private:
  // Handles that asked to be cleared when the entry ends. A singly linked list: one pointer, which
  // keeps every entry inside the 64-byte class.
  std::forward_list<DataHandle<T>*> lstHandles_;
  T* pValue_;
  std::string sName_;
};

// A handle to the value of `entry` when it holds a T; a null handle otherwise (or for null).
template <class T>
DataHandle<T> GetEntryHandle(MetaDatabaseEntry* entry) {
  if (entry == nullptr || entry->GetValueType() != typeid(T)) return DataHandle<T>();
  return static_cast<DatabaseEntry<T>*>(entry)->GetHandle();
}
