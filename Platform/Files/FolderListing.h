// Listing the entries of one folder, in a fixed order, with folders told apart.
#pragma once

#include <string>
#include <vector>

// One listed entry: its name (no folder part) and whether it is a folder.
struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

// Appends the entries of `folder` (an engine or "/" path) whose names match `wildcard`
// ("*" any run, "?" one character, ASCII case ignored as the engine's asset names expect;
// "*.*" matches every name). Names are sorted bytewise, since directory order differs
// between file systems; names starting with "." are skipped; a folder is told by `stat`
// (so a link to a folder counts as one). Returns false, appending nothing, when the
// folder cannot be opened.
bool ListFolder(const std::string& folder, const std::string& wildcard, std::vector<FolderEntry>* entries);

// True when `name` matches `wildcard` as ListFolder matches it.
bool MatchesWildcard(const std::string& name, const std::string& wildcard);
