// The folder watcher over inotify: one watch per folder, woken by an eventfd to stop.
#include "Platform/Files/FolderWatcher.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <unordered_map>

#include "Core/Print.h"
#include "Platform/Files/Paths.h"

namespace {

// Folder events are asked for too: IN_CREATE / IN_MOVED_FROM tell the tree's shape.
constexpr uint32_t kWatchMask =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// The root's path from the working folder in engine form with a closing "\\"; empty
// for the working folder itself. A relative root is kept as written (links and all), the
// way the engine names its files; an absolute one is made relative to the working folder.
std::string ReportPrefix(const std::string& nativeRoot) {
  std::filesystem::path relative = nativeRoot;
  if (relative.is_absolute()) {
    std::error_code error;
    std::filesystem::path fromHere = std::filesystem::relative(nativeRoot, error);
    if (!error && !fromHere.empty()) relative = fromHere;
  }
  std::string text = relative.lexically_normal().generic_string();
  while (!text.empty() && text.back() == '/') text.pop_back();
  if (text.empty() || text == ".") return {};
  return ToEnginePath(text) + "\\";
}

}  // namespace

struct FolderWatcher::Watches {
  int inotifyFd = -1;
  int eventFd = -1;
  std::string root;    // "/" form, ends with "/"
  std::string prefix;  // engine form, see ReportPrefix
  std::string error;   // why the root is not watched; empty when it is (set only while constructing)
  bool warnedAboutLimit = false;
  // Watch descriptor -> folder relative to the root, "/" form, "" or ending with "/".
  std::unordered_map<int, std::string> folders;

  void AddTree(const std::string& folder, std::set<std::string>* reportFiles);
  void RemoveTree(const std::string& folder);
  bool Drain(std::set<std::string>* names, std::string* failure);
  void Handle(const inotify_event& event, std::set<std::string>* names);
  std::string Report(const std::string& folder, const char* name) const { return prefix + ToEnginePath(folder + name); }
};

// Watches `folder` and every folder below it (an explicit stack: depth costs no stack).
// Files found below are added to `reportFiles` when given: they were made in a folder
// before its watch existed, so no event told of them.
void FolderWatcher::Watches::AddTree(const std::string& folder, std::set<std::string>* reportFiles) {
  std::vector<std::string> pending{folder};
  while (!pending.empty()) {
    std::string current = std::move(pending.back());
    pending.pop_back();
    const std::string path = root + current;
    // The root may be a link to the tree; links met inside are not followed (no cycles).
    const uint32_t mask = current.empty() ? kWatchMask & ~IN_DONT_FOLLOW : kWatchMask;
    int wd = inotify_add_watch(inotifyFd, path.c_str(), mask);
    if (wd < 0) {
      if (current.empty()) {
        error = std::strerror(errno);
        return;
      }
      if (errno == ENOSPC && !warnedAboutLimit) {
        warnedAboutLimit = true;
        Print(PrintArea::FolderWatcher, "inotify watch limit reached at \"%s\"; changes below it are not seen\n",
              path.c_str());
      }
      continue;  // removed meanwhile, or not readable: nothing to watch there
    }
    folders[wd] = current;

    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) continue;
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      struct stat info;
      if (::lstat((path + name).c_str(), &info) != 0) continue;
      if (S_ISDIR(info.st_mode)) {
        pending.push_back(current + name + "/");
      } else if (reportFiles != nullptr && S_ISREG(info.st_mode)) {
        reportFiles->insert(Report(current, name.c_str()));
      }
    }
    ::closedir(dir);
  }
}

// Forgets `folder` and everything below it (it was moved away; if it was moved within
// the tree its new place arrives as a folder moved in and is watched afresh).
void FolderWatcher::Watches::RemoveTree(const std::string& folder) {
  for (auto it = folders.begin(); it != folders.end();) {
    if (it->second.compare(0, folder.size(), folder) == 0) {
      inotify_rm_watch(inotifyFd, it->first);
      it = folders.erase(it);
    } else {
      ++it;
    }
  }
}

void FolderWatcher::Watches::Handle(const inotify_event& event, std::set<std::string>* names) {
  if (event.mask & IN_Q_OVERFLOW) {
    Print(PrintArea::FolderWatcher, "too many changes at once; some were lost\n");
    return;
  }
  auto folder = folders.find(event.wd);
  if (folder == folders.end()) return;  // a watch removed while its events were queued
  if (event.mask & IN_IGNORED) {
    if (folder->second.empty()) {
      Print(PrintArea::FolderWatcher, "\"%s\" was removed; no further changes will be seen\n", root.c_str());
    }
    folders.erase(folder);
    return;
  }
  if (event.len == 0) return;
  const std::string base = folder->second;
  if (event.mask & IN_ISDIR) {
    const std::string child = base + event.name + "/";
    if (event.mask & (IN_CREATE | IN_MOVED_TO)) AddTree(child, names);
    if (event.mask & IN_MOVED_FROM) RemoveTree(child);
  } else if (event.mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
    names->insert(Report(base, event.name));
  }
}

// Reads the queued events (the descriptor does not block), so a burst of saves folds
// into one batch; a flood that never ends is cut into batches, so a stop is still seen.
// False on a read error.
bool FolderWatcher::Watches::Drain(std::set<std::string>* names, std::string* failure) {
  alignas(inotify_event) char buffer[64 * 1024];
  for (int reads = 0; reads < 64; ++reads) {
    ssize_t count = ::read(inotifyFd, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) return true;
      *failure = std::strerror(errno);
      return false;
    }
    if (count == 0) return true;
    for (ssize_t at = 0; at < count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      Handle(*event, names);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return true;
}

FolderWatcher::FolderWatcher(const std::string& root) : watches_(std::make_unique<Watches>()) {
  Watches& w = *watches_;
  w.root = ToNativePath(root.empty() ? "." : root);
  if (w.root.back() != '/') w.root += '/';
  w.prefix = ReportPrefix(w.root);
  w.eventFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  w.inotifyFd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (w.eventFd < 0 || w.inotifyFd < 0) {
    w.error = std::strerror(errno);
    return;
  }
  w.AddTree("", nullptr);
}

FolderWatcher::~FolderWatcher() {
  // A Run still going on another thread is woken and waited for; it ends within
  // milliseconds of the stop, so a short yield loop is all the wait needs.
  Stop();
  while (running_.load()) std::this_thread::yield();
  if (watches_->inotifyFd >= 0) ::close(watches_->inotifyFd);
  if (watches_->eventFd >= 0) ::close(watches_->eventFd);
}

bool FolderWatcher::IsWatching() const { return watches_->error.empty(); }

void FolderWatcher::Stop() {
  stop_.store(true);
  if (watches_->eventFd >= 0) {
    const uint64_t one = 1;
    // The counter only has to become non-zero; a full counter is already non-zero.
    [[maybe_unused]] ssize_t written = ::write(watches_->eventFd, &one, sizeof one);
  }
}

bool FolderWatcher::Run(const ChangeCallback& onChanges) {
  Watches& w = *watches_;
  if (!w.error.empty()) {
    Print(PrintArea::FolderWatcher, "cannot watch \"%s\": %s\n", w.root.c_str(), w.error.c_str());
    return false;
  }
  // Cleared however Run ends, a throwing callback included.
  struct RunningFlag {
    std::atomic<bool>& flag;
    explicit RunningFlag(std::atomic<bool>& f) : flag(f) { flag.store(true); }
    ~RunningFlag() { flag.store(false); }
  } running(running_);

  std::string failure;
  pollfd fds[2] = {{w.inotifyFd, POLLIN, 0}, {w.eventFd, POLLIN, 0}};
  while (!stop_.load()) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      failure = std::strerror(errno);
      break;
    }
    if (stop_.load() || fds[1].revents != 0) break;
    std::set<std::string> names;
    if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      failure = "the watch descriptor failed";
      break;
    }
    if (!w.Drain(&names, &failure)) break;
    if (!names.empty() && !stop_.load()) onChanges(std::vector<std::string>(names.begin(), names.end()));
  }
  if (!failure.empty()) {
    Print(PrintArea::FolderWatcher, "stopped watching \"%s\": %s\n", w.root.c_str(), failure.c_str());
    return false;
  }
  return true;
}
