// Resource manager: registration, keys, per-frame reloads from the folder watcher, shut-down.
#include "Core/ResourceManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "Core/MessageHandler.h"
#include "Core/ThreadManager.h"
#include "Support/Pools.h"
#include "Support/WorkingFolder.h"

namespace {

// The listener is a plain function, so it reports through globals: the keys announced, in order,
// and the data the last announced resource held when its message was delivered.
std::vector<std::string> gReloaded;
std::string gContentAtDelivery;
ResourceManager* gManager = nullptr;

// The key comes from the first argument and is looked up again through gManager; this lets a test
// check that the data had already been replaced by the time the reload was announced, and it
// records an empty string when no resource answers to the key.
void OnReloaded(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string key = *static_cast<std::string*>(args[0]->GetValue());
  gReloaded.push_back(key);
  auto* resource = static_cast<Resource<std::string>*>(gManager->FindResource(key));
  gContentAtDelivery = resource != nullptr ? *resource->GetData() : "";
}

// Loads a file the way the script loader does: replace the string with the file's bytes.
void LoadText(std::string path, std::string* data) {
  // Registered names use backslashes while the test files are written with forward slashes, so
  // each backslash is turned into a slash before the file is opened.
  for (char& c : path) c = c == '\\' ? '/' : c;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  *data = bytes.str();
}

class ResourceManagerTest : public PoolTest {
 protected:
  // The manager is built from the thread manager and the bus, so both must exist before it; the
  // listener is added so that reload announcements reach OnReloaded.
  void SetUp() override {
    gReloaded.clear();
    folder_ = std::make_unique<WorkingFolder>();
    threads_ = std::make_unique<ThreadManager>(5, 10);
    manager_ = std::make_unique<ResourceManager>(*threads_, bus_);
    gManager = manager_.get();
    bus_.AddListener("ResourceReloaded", &OnReloaded);
  }
  // The manager goes first because it was handed a reference to the thread manager; the folder
  // goes last.
  void TearDown() override {
    manager_.reset();
    threads_.reset();
    folder_.reset();
    gManager = nullptr;
  }
  // Runs frames (Update + delivery) until `key` has been announced or time runs out.
  bool FramesUntilReloaded(const std::string& key) {
    // Each try runs one frame, an Update followed by delivery of every queued message, until the
    // key has been announced.
    return WaitFor([&] {
      manager_->Update();
      bus_.ProcessMessages(-1);
      return std::find(gReloaded.begin(), gReloaded.end(), key) != gReloaded.end();
    });
  }
  MessageHandler bus_;
  std::unique_ptr<WorkingFolder> folder_;
  std::unique_ptr<ThreadManager> threads_;
  std::unique_ptr<ResourceManager> manager_;
};

// "Scripts\\sub/menu.lua" has its last backslash at 7 and its last slash at 11, so the key starts
// after 7 and is "sub/menu.lua"; a path holding only one kind of separator keeps the whole path as
// its key.
TEST(ResourceKeyTest, KeysStartAfterTheEarlierOfTheLastSeparators) {
  const std::pair<const char*, const char*> cases[] = {
      {"Scripts\\menu.lua", "Scripts\\menu.lua"},
      {"shaders\\explosion.fx", "shaders\\explosion.fx"},
      {"Scripts\\sub/menu.lua", "sub/menu.lua"},
      {"a/b\\c", "b\\c"},
      {"plain.lua", "plain.lua"},
      {"Scripts/menu.lua", "Scripts/menu.lua"},
  };
  for (auto [path, key] : cases) EXPECT_EQ(ResourceKeyOf(path), key) << path;
}

TEST_F(ResourceManagerTest, RegistrationLoadsAtOnceAndFindsByKeyOrPath) {
  WorkingFolder::Write("Scripts/menu.lua", "print('menu')");
  // Registering loads the file at once through the given callback.
  MetaResource* menu = manager_->AddResource("Scripts\\menu.lua", &LoadText);
  EXPECT_EQ(*static_cast<Resource<std::string>*>(menu)->GetData(), "print('menu')");
  EXPECT_EQ(manager_->FindResource("Scripts\\menu.lua"), menu) << "a name with a separator compares paths";

  MetaResource* mixed = manager_->AddResource("Scripts\\sub/x.lua", &LoadText);
  // The key "sub/x.lua" itself holds a separator, so it is compared against full paths and matches
  // none.
  EXPECT_EQ(manager_->FindResource("sub/x.lua"), nullptr) << "it holds a separator, so it is compared with paths";
  EXPECT_EQ(manager_->FindResource("Scripts\\sub/x.lua"), mixed);
  MetaResource* bare = manager_->AddResource("bare.lua", &LoadText);
  EXPECT_EQ(manager_->FindResource("bare.lua"), bare);
  EXPECT_EQ(manager_->FindResource("missing.lua"), nullptr);
}

// Two writes between frames must give one reload with the last content, "v3", and not one reload
// per write.
TEST_F(ResourceManagerTest, TwoWritesBetweenFramesReloadOnceWithTheNewContent) {
  WorkingFolder::Write("Scripts/a.lua", "v1");
  WorkingFolder::Write("Scripts/sentinel.lua", "s");
  manager_->AddResource("Scripts\\a.lua", &LoadText);
  manager_->AddResource("Scripts\\sentinel.lua", &LoadText);
  WorkingFolder::Write("Scripts/a.lua", "v2");
  WorkingFolder::Write("Scripts/a.lua", "v3");
  WorkingFolder::Write("Scripts/sentinel.lua", "s2");
  // The sentinel is written last, so waiting until its change is pending lets the earlier writes
  // to a.lua be seen first.
  ASSERT_TRUE(WaitFor([&] { return manager_->IsChangePending("Scripts\\sentinel.lua"); }));
  manager_->Update();
  bus_.ProcessMessages(-1);
  EXPECT_EQ(gReloaded, (std::vector<std::string>{"Scripts\\a.lua", "Scripts\\sentinel.lua"}));
  EXPECT_EQ(gContentAtDelivery, "s2");
  auto* a = static_cast<Resource<std::string>*>(manager_->FindResource("Scripts\\a.lua"));
  EXPECT_EQ(*a->GetData(), "v3");
}

TEST_F(ResourceManagerTest, ChangesToUnregisteredFilesAreDropped) {
  manager_->AddResource("Scripts\\watched.lua", &LoadText);  // registered, never written
  WorkingFolder::Write("notes.txt", "unrelated");
  // A pending change is recorded even for a file that was never registered.
  ASSERT_TRUE(WaitFor([&] { return manager_->IsChangePending("notes.txt"); }));
  manager_->Update();
  bus_.ProcessMessages(-1);
  EXPECT_TRUE(gReloaded.empty());
  // A single Update empties the pending set, whether or not any change matched a resource.
  EXPECT_FALSE(manager_->IsChangePending("notes.txt")) << "the set is emptied every frame";
}

// The folders are created only after the manager has started watching.
TEST_F(ResourceManagerTest, FilesInFoldersMadeAfterStartAreSeen) {
  manager_->AddResource("Late\\Deep\\new.lua", &LoadText);
  WorkingFolder::Write("Late/Deep/new.lua", "late content");
  ASSERT_TRUE(FramesUntilReloaded("Late\\Deep\\new.lua"));
  EXPECT_EQ(gContentAtDelivery, "late content");
}

TEST_F(ResourceManagerTest, CreateAndReleaseCallbacksOwnTheData) {
  // It is static so the captureless release lambda can reach it, and it is reset because a static
  // outlives each run of the test.
  static int released = 0;
  released = 0;
  // A create callback that fills the slot and returns true skips the load, and the release
  // callback must run once when the manager is destroyed.
  manager_->AddResource(
      "made.lua", &LoadText,
      [](std::string key, std::string** slot) {
        *slot = new std::string("made for " + key);
        return true;
      },
      [](std::string* data) {
        ++released;
        delete data;
      });
  auto* made = static_cast<Resource<std::string>*>(manager_->FindResource("made.lua"));
  EXPECT_EQ(*made->GetData(), "made for made.lua") << "a complete create skips the load";
  manager_.reset();
  EXPECT_EQ(released, 1);
}

TEST_F(ResourceManagerTest, BuildingAndDestroyingAThousandTimesIsClean) {
  // The fixture's manager is dropped first, so the block count measured next does not include its
  // blocks.
  manager_.reset();
  const unsigned before = BlocksInUse();
  for (int i = 0; i < 1000; ++i) {
    ResourceManager manager(*threads_, bus_);
    // Only every other manager registers a resource, so managers both with and without resources
    // must give back every block.
    if (i % 2 == 0) manager.AddResource("x.lua", &LoadText);
  }
  EXPECT_EQ(BlocksInUse(), before) << "every resource went back to its pool";
}

}  // namespace
