// Line reader over stdio that drops a trailing CR from each line.
#include "Platform/Files/TextFileReader.h"

#include <sys/stat.h>

#include "Platform/Files/Paths.h"

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(const std::string& enginePath) {
  Close();
  file_ = std::fopen(ResolvePath(enginePath).c_str(), "rb");
  // stdio opens a folder for reading too; it only fails at the first read.
  struct stat info;
  if (file_ != nullptr && (::fstat(fileno(file_), &info) != 0 || S_ISDIR(info.st_mode))) Close();
  return file_ != nullptr;
}

bool TextFileReader::ReadLine(std::string* line) {
  if (file_ == nullptr) return false;
  std::string text;
  int c;
  bool any = false;
  while ((c = std::fgetc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    text.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line->swap(text);
  return true;
}

void TextFileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool ReadTextLines(const std::string& enginePath, std::vector<std::string>* lines) {
  TextFileReader reader;
  if (!reader.Open(enginePath)) return false;
  std::vector<std::string> all;
  std::string line;
  while (reader.ReadLine(&line)) all.push_back(line);
  lines->swap(all);
  return true;
}
