// Whole-file readers over stdio.
#include "Platform/Files/WholeFile.h"

#include <cstdio>

#include "Platform/Files/Paths.h"

// Reads 64 KiB chunks until fread returns 0, then uses ferror to tell a clean end of file from a
// failed read. `out` is swapped only on success.
bool ReadWholeFile(const std::string& enginePath, std::string* out) {
  std::FILE* file = std::fopen(ResolvePath(enginePath).c_str(), "rb");
  if (file == nullptr) return false;
  std::string bytes;
  char chunk[65536];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, count);
  }
  // Checked before fclose, since the stream cannot be queried once it is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  out->swap(bytes);
  return true;
}

bool ReadTextFile(const std::string& enginePath, std::string* out) {
  std::string text;
  if (!ReadWholeFile(enginePath, &text)) return false;
  StripLineEndCRs(&text);
  out->swap(text);
  return true;
}

void StripLineEndCRs(std::string* text) {
  std::string& s = *text;
  size_t write = 0;
  for (size_t read = 0; read < s.size(); ++read) {
    // A CR is dropped only before an LF or at the very end: "a\r\nb\rc\r" becomes "a\nb\rc".
    const bool lineEndCR = s[read] == '\r' && (read + 1 == s.size() || s[read + 1] == '\n');
    if (!lineEndCR) s[write++] = s[read];
  }
  s.resize(write);
}
