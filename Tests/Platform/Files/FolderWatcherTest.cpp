// The folder watcher in a temporary working folder: names reported, folding, new folders,
// quiet events, prompt stop and many short lives.
#include "Platform/Files/FolderWatcher.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "Support/TempFolder.h"

namespace {

using Names = std::vector<std::string>;
using namespace std::chrono_literals;
constexpr auto kLimit = 10s;

// Runs a watcher on its own thread and keeps every batch it reports.
class RunningWatcher {
 public:
  explicit RunningWatcher(const std::string& root = ".") : watcher_(root) {
    done_ = std::async(std::launch::async, [this] {
      return watcher_.Run([this](const Names& names) {
        std::lock_guard<std::mutex> lock(mutex_);
        batches_.push_back(names);
        changed_.notify_all();
      });
    });
  }
  ~RunningWatcher() { Stop(); }

  // Waits until `name` has been reported; false when the time limit passes first.
  bool WaitFor(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kLimit, [&] { return CountLocked(name) > 0; });
  }
  // Waits until `count` different names have been reported.
  bool WaitForDistinct(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kLimit, [&] {
      std::set<std::string> distinct;
      for (const Names& batch : batches_) distinct.insert(batch.begin(), batch.end());
      return distinct.size() >= count;
    });
  }
  int Count(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return CountLocked(name);
  }
  std::vector<Names> Batches() {
    std::lock_guard<std::mutex> lock(mutex_);
    return batches_;
  }
  // Stops and waits for Run; false when Run did not return within the limit.
  bool Stop() {
    if (!done_.valid()) return true;
    watcher_.Stop();
    if (done_.wait_for(kLimit) != std::future_status::ready) return false;
    runResult_ = done_.get();
    return true;
  }
  bool RunResult() const { return runResult_; }
  FolderWatcher& watcher() { return watcher_; }

 private:
  int CountLocked(const std::string& name) const {
    int count = 0;
    for (const Names& batch : batches_) count += static_cast<int>(std::count(batch.begin(), batch.end(), name));
    return count;
  }

  FolderWatcher watcher_;
  std::future<bool> done_;
  bool runResult_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Names> batches_;
};

// Each case runs in its own process, so the working folder can move into the tree.
class FolderWatcherTest : public testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(tree_.path()); }
  void TearDown() override { std::filesystem::current_path("/"); }
  TempFolder tree_;
};

TEST_F(FolderWatcherTest, FileWrittenTwiceGivesItsNameInEveryBatchOnce) {
  tree_.MakeFolder("Scripts");
  RunningWatcher watcher;
  tree_.Write("Scripts/menu.lua", "one");
  tree_.Write("Scripts/menu.lua", "two");
  ASSERT_TRUE(watcher.WaitFor("Scripts\\menu.lua"));
  ASSERT_TRUE(watcher.Stop());
  EXPECT_TRUE(watcher.RunResult());
  for (const Names& batch : watcher.Batches()) {
    EXPECT_TRUE(std::is_sorted(batch.begin(), batch.end()));
    EXPECT_EQ(std::adjacent_find(batch.begin(), batch.end()), batch.end()) << "a name twice in one batch";
  }
}

TEST_F(FolderWatcherTest, OneFileChangedTwoWaysIsReportedOnce) {
  FolderWatcher watcher(".");
  ASSERT_TRUE(watcher.IsWatching());
  // Both changes are queued before Run reads anything, so they arrive in one read:
  // written and closed, then replaced by a rename.
  tree_.Write("level.xml", "first");
  tree_.Write("level.xml.new", "second");
  std::filesystem::rename("level.xml.new", "level.xml");
  std::vector<Names> batches;
  auto done = std::async(std::launch::async, [&] {
    return watcher.Run([&](const Names& names) {
      batches.push_back(names);
      watcher.Stop();
    });
  });
  ASSERT_EQ(done.wait_for(kLimit), std::future_status::ready);
  EXPECT_TRUE(done.get());
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0], (Names{"level.xml", "level.xml.new"}));
}

TEST_F(FolderWatcherTest, EventsThatWriteNothingAreNotReported) {
  tree_.Write("read-only.txt", "text");
  tree_.Write("doomed.txt", "text");
  tree_.Write("leaving.txt", "text");
  TempFolder elsewhere;
  RunningWatcher watcher;

  std::string ignored;
  std::FILE* file = std::fopen("read-only.txt", "rb");  // opened and closed without writing
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  ASSERT_EQ(chmod("read-only.txt", 0600), 0);
  std::filesystem::remove("doomed.txt");
  std::filesystem::create_directory("empty-folder");
  std::filesystem::rename("leaving.txt", elsewhere / "leaving.txt");  // moved out of the tree
  // Events keep their order, so once the marker arrives everything before it was handled.
  tree_.Write("marker.txt", "");
  ASSERT_TRUE(watcher.WaitFor("marker.txt"));
  ASSERT_TRUE(watcher.Stop());
  EXPECT_EQ(watcher.Batches(), std::vector<Names>{Names{"marker.txt"}});
}

TEST_F(FolderWatcherTest, NamesAreRelativeToTheWorkingFolder) {
  tree_.MakeFolder("Game/Scripts");
  tree_.MakeFolder("Game/shaders");
  RunningWatcher whole(".");
  RunningWatcher game("Game");
  RunningWatcher absolute(tree_ / "Game/shaders");
  ASSERT_EQ(symlink("Game", "linked"), 0);
  RunningWatcher throughLink("linked");
  tree_.Write("Game/shaders/explosion.fx", "fx");
  tree_.Write("Game/Scripts/menu.lua", "lua");
  for (RunningWatcher* w : {&whole, &game}) {
    EXPECT_TRUE(w->WaitFor("Game\\shaders\\explosion.fx"));
    EXPECT_TRUE(w->WaitFor("Game\\Scripts\\menu.lua"));
  }
  EXPECT_TRUE(absolute.WaitFor("Game\\shaders\\explosion.fx"));
  EXPECT_TRUE(throughLink.WaitFor("linked\\shaders\\explosion.fx"));
  EXPECT_EQ(absolute.Count("Game\\Scripts\\menu.lua"), 0) << "outside the watched root";
}

TEST_F(FolderWatcherTest, FilesInFoldersMadeAfterStartAreSeen) {
  RunningWatcher watcher;
  // Written at once: the file may exist before the folder's watch does, so the new
  // folder must be scanned as well as watched.
  tree_.Write("Levels/Castle/deep/level.xml", "made with its folders");
  ASSERT_TRUE(watcher.WaitFor("Levels\\Castle\\deep\\level.xml"));
  // Written later, into a folder the watcher found on its own.
  std::filesystem::create_directories("Levels/Village");
  tree_.Write("Levels/marker.txt", "");  // the folder's creation came before this
  ASSERT_TRUE(watcher.WaitFor("Levels\\marker.txt"));
  tree_.Write("Levels/Village/level.xml", "later");
  EXPECT_TRUE(watcher.WaitFor("Levels\\Village\\level.xml"));
}

TEST_F(FolderWatcherTest, FoldersMovedInOrRenamedAreFollowed) {
  TempFolder outside;
  outside.Write("Audio/Theme/theme.ogg", "music");
  RunningWatcher watcher;
  std::filesystem::rename(outside / "Audio", "Audio");
  ASSERT_TRUE(watcher.WaitFor("Audio\\Theme\\theme.ogg"));  // found by scanning the arrival

  std::filesystem::rename("Audio", "Sound");
  tree_.Write("Sound/Theme/new.ogg", "renamed folder");
  ASSERT_TRUE(watcher.WaitFor("Sound\\Theme\\new.ogg"));
  EXPECT_EQ(watcher.Count("Audio\\Theme\\new.ogg"), 0) << "reported under its old name";

  // Moved out of the tree: what happens there is none of the watcher's business.
  std::filesystem::rename("Sound", outside / "Sound");
  outside.Write("Sound/Theme/gone.ogg", "outside");
  tree_.Write("marker.txt", "");
  ASSERT_TRUE(watcher.WaitFor("marker.txt"));
  EXPECT_EQ(watcher.Count("Sound\\Theme\\gone.ogg"), 0);
}

TEST_F(FolderWatcherTest, ABurstOfManyFilesIsReportedInFull) {
  tree_.MakeFolder("Assets/Models");
  RunningWatcher watcher;
  // Far more events than one read holds, with long names so records straddle reads.
  const std::string stem(100, 'm');
  for (int i = 0; i < 3000; ++i) tree_.Write("Assets/Models/" + stem + std::to_string(i) + ".model", "");
  ASSERT_TRUE(watcher.WaitForDistinct(3000));
  for (int i : {0, 1234, 2999}) {
    EXPECT_EQ(watcher.Count("Assets\\Models\\" + stem + std::to_string(i) + ".model"), 1) << i;
  }
}

TEST_F(FolderWatcherTest, StopWakesABlockedRunAtOnce) {
  RunningWatcher watcher;
  tree_.Write("ready.txt", "");
  ASSERT_TRUE(watcher.WaitFor("ready.txt"));  // Run is now blocked waiting for changes
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(watcher.Stop());
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(watcher.RunResult());
  EXPECT_LT(took, 500ms) << "Run must be woken, not left waiting for the next change";
}

TEST_F(FolderWatcherTest, StopBeforeRunMakesRunReturnAtOnce) {
  FolderWatcher watcher(".");
  watcher.Stop();
  watcher.Stop();
  auto done = std::async(std::launch::async, [&] { return watcher.Run([](const Names&) {}); });
  ASSERT_EQ(done.wait_for(kLimit), std::future_status::ready);
  EXPECT_TRUE(done.get());
  EXPECT_TRUE(watcher.IsStopRequested());
}

TEST_F(FolderWatcherTest, DestroyingTheWatcherStopsARunInProgress) {
  auto owned = std::make_unique<FolderWatcher>(".");
  FolderWatcher* watcher = owned.get();
  std::atomic<bool> seen{false};
  std::atomic<int> result{-1};
  std::thread runner(
      [watcher, &seen, &result] { result.store(watcher->Run([&](const Names&) { seen.store(true); }) ? 1 : 0); });
  tree_.Write("ready.txt", "");
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (!seen.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(seen.load());
  owned.reset();  // returns only once Run has returned
  // Run's result is stored by the runner after Run returns, so it is read after the join.
  runner.join();
  EXPECT_EQ(result.load(), 1);
}

int OpenDescriptors() {
  int count = 0;
  DIR* dir = opendir("/proc/self/fd");
  while (dirent* entry = readdir(dir)) count += entry->d_name[0] != '.';
  closedir(dir);
  return count;
}

TEST_F(FolderWatcherTest, ManyShortLivesLeaveNothingBehind) {
  tree_.MakeFolder("a/b");
  tree_.MakeFolder("c");
  const int before = OpenDescriptors();
  for (int i = 0; i < 1000; ++i) {
    FolderWatcher idle(".");
    ASSERT_TRUE(idle.IsWatching());
  }
  // Stop races Run's start here: sometimes before it, sometimes while it waits.
  for (int i = 0; i < 1000; ++i) {
    RunningWatcher running;
    ASSERT_TRUE(running.Stop()) << "round " << i;
    ASSERT_TRUE(running.RunResult());
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(FolderWatcherTest, UnwatchableFolderWarnsAndRunReturns) {
  tree_.Write("not-a-folder", "");
  for (const char* root : {"missing", "not-a-folder"}) {
    FolderWatcher watcher(root);
    EXPECT_FALSE(watcher.IsWatching()) << root;
    testing::internal::CaptureStdout();
    auto done = std::async(std::launch::async, [&] { return watcher.Run([](const Names&) {}); });
    ASSERT_EQ(done.wait_for(kLimit), std::future_status::ready) << root;
    EXPECT_FALSE(done.get());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("cannot watch"), std::string::npos) << printed;
    EXPECT_NE(printed.find(root), std::string::npos) << printed;
  }
}

}  // namespace
