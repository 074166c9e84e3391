// Path conversion and the case-insensitive fallback lookup.
#include "Platform/Files/Paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool EqualIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  // Both strings must end together: "ab" against "abc" fails because b[2] is not the terminator.
  return i == a.size() && b[i] == '\0';
}

// The entry of `folder` whose name equals `name` ignoring case; empty when none does.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
  // An empty folder means the working folder, for the first component of a relative path.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (dirent* entry = ::readdir(dir)) {
    // Of several case-insensitive matches the bytewise smallest is kept: "Menu.lua" beats
    // "menu.lua" for "MENU.LUA".
    if (EqualIgnoringCase(name, entry->d_name) && (best.empty() || best > entry->d_name)) {
      best = entry->d_name;
    }
  }
  ::closedir(dir);
  return best;
}

}  // namespace

std::string ToNativePath(const std::string& enginePath) {
  std::string path = enginePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string ToEnginePath(const std::string& nativePath) {
  std::string path = nativePath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string ResolvePath(const std::string& enginePath) {
  const std::string native = ToNativePath(enginePath);
  // A path that exists as written is returned without scanning any folder.
  if (native.empty() || Exists(native)) return native;

  // Rebuild the path one component at a time, fixing the case of each missing one.
  std::string resolved = native[0] == '/' ? "/" : "";
  size_t start = resolved.size();
  // The `<=` lets the component after the last '/' be handled too.
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    std::string component = native.substr(start, end - start);
    const bool last = end == native.size();
    if (!component.empty()) {
      std::string candidate = resolved + component;
      // "." and ".." are kept as written, never looked up.
      if (!Exists(candidate) && component != "." && component != "..") {
        std::string found = FindIgnoringCase(resolved, component);
        // One component with no match returns the whole converted path unchanged, not a half-fixed
        // one.
        if (found.empty()) return native;
        candidate = resolved + found;
      }
      resolved = candidate;
      // Empty components are skipped, so "a//b" comes back as "a/b", while a trailing '/' is kept.
      if (!last) resolved += '/';
    }
    start = end + 1;
  }
  return resolved;
}
