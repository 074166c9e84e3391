// Marking free pool blocks unreadable under AddressSanitizer, so a dangling use is caught.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HP_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define HP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define HP_POISON(address, size) ((void)(address), (void)(size))
#define HP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif
