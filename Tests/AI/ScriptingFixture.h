// Test support for the scripting system: a root database with the bus, a thread pool and a
// resource manager in a temporary working folder, levels built in code and a stand-in for the
// level manager's announcements.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AI/AILibraryInterface.h"
#include "AI/Script/DataPath.h"
#include "AI/Script/ScriptStates.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Core/ResourceManager.h"
#include "Core/ThreadManager.h"
#include "Support/Pools.h"
#include "Support/WorkingFolder.h"

// What scripts report through SendImmediate("Trace", text), in order.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

inline void OnTrace(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned) {
  if (argCount >= 1 && args[0]->GetType() == ARG_STRING)
    Trace().push_back(*static_cast<std::string*>(args[0]->GetValue()));
}

// A script that reports its chunk run and its three functions as "<tag>@<object> <event>",
// where <object> is the node holding the component (an object's or a level's name).
inline std::string TraceScript(const std::string& tag) {
  return "local where = FindData('*CurrentObject.*Name') or '?'\n"
         "local tag = '" +
         tag +
         "@' .. where\n"
         "SendImmediate('Trace', tag .. ' chunk')\n"
         "function Start() SendImmediate('Trace', tag .. ' Start') end\n"
         "function Update() SendImmediate('Trace', tag .. ' Update') end\n"
         "function End() SendImmediate('Trace', tag .. ' End') end\n";
}

// A level as its file would bring it: objects with (slot, file) script components and the
// level's own (slot, file) components.
struct LevelSpec {
  using Slots = std::vector<std::pair<std::string, std::string>>;
  std::vector<std::pair<std::string, Slots>> objects;
  Slots levelScripts;
};

class ScriptingTest : public PoolTest {
 protected:
  ScriptingTest() { InternKnownKeys(); }

  void SetUp() override {
    Trace().clear();
    folder_ = std::make_unique<WorkingFolder>();
    // Load reads both menu files; a test of the menus writes its own over these.
    WorkingFolder::Write("Assets/GameObjects/MainMenu.xml", "<Database name=\"MainMenu\">\n</Database>\n");
    WorkingFolder::Write("Assets/GameObjects/PauseMenu.xml", "<Database name=\"PauseMenu\">\n</Database>\n");
    // Files written once the watcher runs would come back as changes in the first frames.
    PrepareFolder();
    threads_ = std::make_unique<ThreadManager>(2, 8);
    resources_ = std::make_unique<ResourceManager>(*threads_, bus_);
    DataHandle<Database> systems = root_.Add<Database>("Systems");
    systems->Add<MessageHandler*>(&bus_, "MessageHandler");
    systems->Add<ResourceManager*>(resources_.get(), "ResourceManager");
    root_.Add<std::string>(std::string(), "CurrentLevel");
    root_.Add<std::string>(std::string(), "NextLevel");
    root_.Add<Database>("Levels");
    root_.Add<bool>(false, "isGamePaused");
    void* args[4] = {&root_, &table_, threads_.get(), nullptr};
    ai_.Synchronize(args, 4);
    bus_.AddListener("Trace", &OnTrace);
  }

  void TearDown() override {
    CloseAllScriptStates();
    resources_.reset();
    threads_.reset();
    folder_.reset();
    GetCoreServices() = CoreServices{};
  }

  // Writes the test's files into the working folder before the resource manager watches it.
  virtual void PrepareFolder() {}

  // Load and Start of the scripting system.
  void StartScripting() {
    ai_.Load();
    ai_.Start();
  }

  static void WriteScript(const std::string& file, const std::string& text) {
    WorkingFolder::Write("Scripts/" + file, text);
  }

  DataHandle<Database> Levels() { return root_.GetHandle<Database>("Levels"); }
  DataHandle<Database> Globals() { return root_.GetHandle<Database>("GlobalVariables"); }
  std::string CurrentLevel() { return *root_.GetHandle<std::string>("CurrentLevel"); }

  // Builds Levels.<name> from its spec, as reading its file would.
  void BuildLevel(const std::string& name, const LevelSpec& spec) {
    DataHandle<Database> level = Levels()->Add<Database>(name);
    DataHandle<Database> objects = level->Add<Database>("GameObjects");
    level->Add<Database>("ComponentLists")->Add<Database>("Scripts");
    for (const auto& [object, slots] : spec.objects) {
      DataHandle<Database> node = objects->Add<Database>(object);
      for (const auto& [slot, file] : slots) node->Add<Database>(slot)->Add<std::string>(file, "FileName");
    }
    for (const auto& [slot, file] : spec.levelScripts) level->Add<Database>(slot)->Add<std::string>(file, "FileName");
  }

  // One switch as the level manager announces it, every message sent at once. `edit`, when
  // given, changes the level after it is built from `spec` (content a spec cannot give).
  void SwitchLevel(const std::string& next, const LevelSpec& spec,
                   const std::function<void(Database& level)>& edit = nullptr) {
    const std::string old = CurrentLevel();
    *root_.GetHandle<std::string>("CurrentLevel") = next;
    bus_.SendImmediate("msgUnloadLevel", MakeAbstractPointer(old));
    BuildLevel(next, spec);
    if (edit) edit(*Levels()->GetHandle<Database>(next));
    bus_.SendImmediate("LevelInitialize", MakeAbstractPointer(next));
    DataHandle<Database> objects = Levels()->GetHandle<Database>(next)->GetHandle<Database>("GameObjects");
    Database::EntryList entries;
    objects->GetEntries(entries);
    for (const auto& entry : entries) {
      bus_.SendImmediate("msgLevelObjectCreated", MakeAbstractPointer(objects->GetHandle<Database>(entry.first)),
                         MakeAbstractPointer(entry.first), MakeAbstractPointer(next));
    }
    bus_.SendImmediate("LevelInitializeComplete", MakeAbstractPointer(next));
    bus_.SendImmediate("msgLoadLevel", MakeAbstractPointer(next));
    Trace().push_back("<LevelSwitched>");
    bus_.SendImmediate("LevelSwitched", MakeAbstractPointer(old), MakeAbstractPointer(next));
    if (!old.empty()) {
      bus_.SendImmediate("UnloadLevel", MakeAbstractPointer(old));
      Levels()->Remove(old);
    }
    *root_.GetHandle<bool>("isGamePaused") = false;
  }

  // A requested switch: through the loading screen with its extra update, then to the level.
  void RequestLevel(const std::string& next, const LevelSpec& spec, const LevelSpec& loadingScreen) {
    bus_.ProcessMessages(-1);
    SwitchLevel("LoadingScreen", loadingScreen);
    bus_.ProcessMessages(-1);
    ai_.Update(16.0f);
    SwitchLevel(next, spec);
  }

  // One frame: resource reloads, message delivery, then the scripting system's update.
  void Frame(float dt = 1.0f / 60.0f) {
    resources_->Update();
    bus_.ProcessMessages(-1);
    ai_.Update(dt);
  }

  // The node at a dotted path (no calling script); null when missing.
  static Database* Node(const std::string& path) { return ResolveDataPath(path, nullptr).pData_; }

  // Whether the node at `path` holds a Lua state entry.
  static bool HasState(const std::string& path) {
    Database* node = Node(path);
    return node != nullptr && node->GetType("LuaState") != META_MISSING;
  }

  Database root_;
  MessageHandler bus_;
  AIInterface ai_;
  std::unique_ptr<WorkingFolder> folder_;
  std::unique_ptr<ThreadManager> threads_;
  std::unique_ptr<ResourceManager> resources_;
};
