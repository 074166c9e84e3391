// Test support: the model fixture files, and copies of them with one line changed.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Support/TempFolder.h"

namespace model_test {

// The path of a file in Tests/Fixtures/Models.
inline std::string FixturePath(const std::string& name) {
  const char* root = std::getenv("HP_FIXTURES");
  return std::string(root ? root : "Tests/Fixtures") + "/Models/" + name;
}

inline std::vector<std::string> FixtureLines(const std::string& name) {
  std::ifstream file(FixturePath(name));
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Writes the fixture into `folder` as `fileName` with its 1-based line `line` replaced (0: none),
// and only its first `keepLines` lines when that is not 0. Returns the written path.
inline std::string WriteVariant(const TempFolder& folder, const std::string& fixture, const std::string& fileName,
                                int line, const std::string& replacement, size_t keepLines = 0) {
  std::vector<std::string> lines = FixtureLines(fixture);
  if (line > 0 && static_cast<size_t>(line) <= lines.size()) lines[line - 1] = replacement;
  if (keepLines != 0 && keepLines < lines.size()) lines.resize(keepLines);
  std::ostringstream text;
  for (const std::string& l : lines) text << l << "\n";
  folder.Write(fileName, text.str());
  return folder / fileName;
}

}  // namespace model_test
