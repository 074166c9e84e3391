// Directory listing for the script and audio catalogues, over the files layer.
#include "Core/ListDirectory.h"

#include "Platform/Files/FolderListing.h"

void ListDirectory(std::string pattern, std::vector<std::string>* out, bool skipDirectories, bool skipFiles) {
  const size_t split = pattern.find_last_of("/\\");
  const std::string folder = split == std::string::npos ? "." : pattern.substr(0, split + 1);
  const std::string wildcard = split == std::string::npos ? pattern : pattern.substr(split + 1);

  std::vector<FolderEntry> entries;
  if (!ListFolder(folder, wildcard, &entries)) return;
  for (const FolderEntry& entry : entries) {
    // Folders are dropped under skipDirectories, all other entries under skipFiles.
    if (entry.isFolder ? skipDirectories : skipFiles) continue;
    out->push_back(entry.name);
  }
}
