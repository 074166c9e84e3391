// The engine's one failure check: prints, optionally shows a box, then breaks or ends the process.
#pragma once

// Reports a failed check. `expression` is the failing condition as written in the code,
// `details` a plain text (never used as a format string). Does not return under the
// default handler; a replacement handler installed by tests may return.
void ReportAssertion(const char* expression, const char* details, const char* file, int line);

// Signature of a replacement handler (tests). Receives what ReportAssertion received.
using AssertHandler = void (*)(const char* expression, const char* details, const char* file, int line);

// Installs a replacement handler; null restores the default. Returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);

// Shows the cursor and a blocking "Assertion Triggered!" box; returns whether the box was
// actually shown (false without a display). Start-up installs the window layer's one.
using AssertPresenter = bool (*)(const char* caption, const char* text);

// Installs the presenter used by the default handler; null removes it.
void SetAssertPresenter(AssertPresenter presenter);

// The default handler, callable directly: the four stdout lines (flushed first), the box
// through the presenter, a "DETAILS:" line when no box was shown (none installed, or no
// display), then a debugger break or exit with status 1.
[[noreturn]] void DefaultAssertHandler(const char* expression, const char* details, const char* file, int line);

// Fails when `failCondition` holds. The condition is written as the failing test, the way
// it is printed: HP_FAIL_IF(pageList == NULL, "Block to free not found in any pages").
#define HP_FAIL_IF(failCondition, details)                                             \
  do {                                                                                 \
    if (failCondition) ReportAssertion(#failCondition, (details), __FILE__, __LINE__); \
  } while (0)

// The same with the printed expression given separately, for checks whose printed text
// differs from the code that tests it.
#define HP_FAIL_IF_TEXT(failCondition, expressionText, details)                          \
  do {                                                                                   \
    if (failCondition) ReportAssertion((expressionText), (details), __FILE__, __LINE__); \
  } while (0)
