// The build-time guard of message declarations.
#include "Core/MessageKinds.h"

#include "Core/Assert.h"

namespace message_kinds_detail {
void TooManyArguments() { HP_FAIL_IF_TEXT(true, "count > kMaxArguments", "A message carries at most five arguments"); }
}  // namespace message_kinds_detail
