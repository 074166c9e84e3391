// Marking free pool blocks unreadable under AddressSanitizer, so a dangling use is caught.
#pragma once

// gcc says it builds under AddressSanitizer with a macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define HP_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HP_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(HP_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define HP_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define HP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define HP_POISON(address, size) ((void)(address), (void)(size))
#define HP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif
