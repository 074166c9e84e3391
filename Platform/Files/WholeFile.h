// Reading a whole file into memory, as bytes or as text.
#pragma once

#include <string>

// Replaces `out` with the bytes of the file at `enginePath` (resolved as ResolvePath does).
// Returns false, leaving `out` unchanged, when the file cannot be opened or read; nothing
// is printed, so callers report a missing file in their own words.
bool ReadWholeFile(const std::string& enginePath, std::string* out);

// As ReadWholeFile, then drops the CR of every CR LF pair and a CR that ends the file,
// so text saved with Windows line ends reads like text saved without them.
bool ReadTextFile(const std::string& enginePath, std::string* out);

// Drops the CR of every CR LF pair and a CR at the very end of `text`, in one pass.
void StripLineEndCRs(std::string* text);
