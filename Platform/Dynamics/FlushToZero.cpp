// Flush-to-zero through the SSE control register; the world leaves the choice to its owner.
#include "Platform/Dynamics/FlushToZero.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Dynamics {

void SetFlushToZero() {
#if defined(__SSE__)
  _mm_setcsr(_mm_getcsr() | 0x8000u);
#endif
}

bool FlushToZeroIsSet() {
#if defined(__SSE__)
  return (_mm_getcsr() & 0x8000u) != 0;
#else
  return false;
#endif
}

}  // namespace Dynamics
