// Reading the arguments of audio messages, which scripts can send with any count and types.
#pragma once

#include <string>

class AbstractPointerBase;

// Each reader returns false, leaving `out` unchanged, when argument `index` is missing
// (index >= count) or its box has another type code.

// A string box (code 2).
bool ReadStringArgument(AbstractPointerBase** args, unsigned count, unsigned index, std::string* out);
// A number box (code 0).
bool ReadNumberArgument(AbstractPointerBase** args, unsigned count, unsigned index, double* out);
// A flag: a bool box (code 7) from engine code, or a number box (code 0) from scripts, where
// any non-zero number is true.
bool ReadFlagArgument(AbstractPointerBase** args, unsigned count, unsigned index, bool* out);

// Prints the one line that says a message was ignored and why.
void ReportIgnoredMessage(const char* message, const char* expected, unsigned count);
