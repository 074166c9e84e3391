// Reading a text file line by line, with Windows line ends taken off.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Reads lines from one file; each line comes without its LF and without a CR before it.
class TextFileReader {
 public:
  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens `enginePath` (resolved as ResolvePath does), closing any file open before.
  // Returns false when it cannot be opened.
  bool Open(const std::string& enginePath);

  // Replaces `line` with the next line. Returns false at the end of the file (or when no
  // file is open); a last line without LF is still returned.
  bool ReadLine(std::string* line);

  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

// Replaces `lines` with every line of the file. Returns false, leaving `lines`
// unchanged, when the file cannot be opened.
bool ReadTextLines(const std::string& enginePath, std::vector<std::string>* lines);
