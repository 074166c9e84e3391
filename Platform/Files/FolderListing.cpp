// Folder listing over opendir/readdir, sorted, with folders told by stat.
#include "Platform/Files/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "Platform/Files/Paths.h"

namespace {

// Casting to unsigned char before tolower keeps bytes above 127 from reaching it as negative
// values.
bool SameIgnoringCase(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& wildcard) {
  if (wildcard == "*.*") return true;
  // Greedy match with one back-tracking point, linear in practice and never recursive.
  size_t n = 0, w = 0, starW = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (w < wildcard.size() && wildcard[w] == '*') {
      starW = w++;
      starN = n;
    } else if (w < wildcard.size() && (wildcard[w] == '?' || SameIgnoringCase(wildcard[w], name[n]))) {
      ++w;
      ++n;
    } else if (starW != std::string::npos) {
      w = starW + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (w < wildcard.size() && wildcard[w] == '*') ++w;
  // Stars left at the end match empty runs, so "abc" matches "abc*".
  return w == wildcard.size();
}

bool ListFolder(const std::string& folder, const std::string& wildcard, std::vector<FolderEntry>* entries) {
  std::string path = ResolvePath(folder.empty() ? "." : folder);
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  if (path.back() != '/') path += '/';

  std::vector<FolderEntry> found;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    // Skipping every name starting with '.' drops "." and ".." as well as hidden entries.
    if (name[0] == '.' || !MatchesWildcard(name, wildcard)) continue;
    struct stat info;
    // An entry that stat cannot read is listed as a file.
    const bool isFolder = ::stat((path + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    found.push_back({std::move(name), isFolder});
  }
  ::closedir(dir);

  // The sort covers only the new entries; whatever `entries` already held stays in front, in its
  // own order.
  std::sort(found.begin(), found.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  entries->insert(entries->end(), found.begin(), found.end());
  return true;
}
