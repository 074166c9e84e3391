// Checked reads of message argument boxes for the audio listeners.
#include "Audio/AudioArguments.h"

#include <cstdio>

#include "Core/AbstractPointer.h"

namespace {

// Returns the argument box at `index`, or null when the array is null, `index` is past `count`, or
// the box or its value is null, so none of the readers below ever dereferences a missing value.
AbstractPointerBase* Box(AbstractPointerBase** args, unsigned count, unsigned index) {
  if (args == nullptr || index >= count || args[index] == nullptr) return nullptr;
  return args[index]->GetValue() != nullptr ? args[index] : nullptr;
}

}  // namespace

bool ReadStringArgument(AbstractPointerBase** args, unsigned count, unsigned index, std::string* out) {
  AbstractPointerBase* box = Box(args, count, index);
  // The type code is checked before the cast, so the value pointer is read as a std::string only
  // for a string box.
  if (box == nullptr || box->GetType() != ARG_STRING) return false;
  *out = *static_cast<const std::string*>(box->GetValue());
  return true;
}

bool ReadNumberArgument(AbstractPointerBase** args, unsigned count, unsigned index, double* out) {
  AbstractPointerBase* box = Box(args, count, index);
  if (box == nullptr || box->GetType() != ARG_DOUBLE) return false;
  *out = *static_cast<const double*>(box->GetValue());
  return true;
}

bool ReadFlagArgument(AbstractPointerBase** args, unsigned count, unsigned index, bool* out) {
  AbstractPointerBase* box = Box(args, count, index);
  if (box == nullptr) return false;
  if (box->GetType() == ARG_DOUBLE) {
    *out = *static_cast<const double*>(box->GetValue()) != 0.0;
    return true;
  }
  // Any box that is neither a number nor this code, a string for example, fails and leaves `out`
  // unchanged.
  if (box->GetType() != ARG_OTHER) return false;
  // Engine code sends the flag as a bool; only its one byte is read.
  *out = *static_cast<const unsigned char*>(box->GetValue()) != 0;
  return true;
}

void ReportIgnoredMessage(const char* message, const char* expected, unsigned count) {
  // Written with printf, not Print, so the line carries no area.
  std::printf("Audio: \"%s\" ignored: expects %s, got %u argument(s) that do not fit\n", message, expected, count);
}
