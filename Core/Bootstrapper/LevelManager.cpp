// The level manager: pending switches through the loading screen, level loading and unloading.
#include "Core/Bootstrapper/LevelManager.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Assert.h"
#include "Core/Bootstrapper/SystemList.h"
#include "Core/Content/ContentLines.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/Levels/ScreenLevels.h"
#include "Core/MessageHandler.h"
#include "Core/ObjectAnnouncement.h"
#include "Core/Print.h"
#include "Core/xmlParser.h"

namespace {

constexpr float kLoadingScreenDelta = 16.0f;  // the loading screen's one update, in these units

// The title screen starts with every player active again.
void ResetActivePlayers() {
  const DataHandle<Database> globals = levels::FindRootChild(KEY_GlobalVariables);
  if (!globals.IsValid()) {
    Print(PrintArea::LevelManager, "no \"GlobalVariables\"; the active players are not reset\n");
    return;
  }
  for (KnownKey key : {KEY_ActivePlayer0, KEY_ActivePlayer1, KEY_ActivePlayer2, KEY_ActivePlayer3}) {
    DataHandle<double> active = globals->GetHandle<double>(KeyId(key));
    if (active.IsValid()) *active = 1.0;
  }
}

// Loading a level unpauses the game; the entry is written in place so handles to it stay valid.
void ClearPause() {
  const DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
  if (paused.IsValid()) {
    *paused = false;
  } else {
    Root().Add<bool>(false, "isGamePaused");
  }
}

// Reads the level file into its database. Two objects of one name in the file, or two components
// of one name in an object: the later replaces the earlier, as any entry does, but that is most
// likely a copied part left unrenamed, so the line says which level and object.
void ReadLevelFile(const std::string& level, const std::string& path, Database* db) {
  XmlParser parser;
  parser.ReportReplacedDatabases([&level](const Database& parent, std::string_view name) {
    // Only the level's objects and their components: a list given twice is another matter.
    const Database* objects = levels::FindObjects(levels::FindLevel(level)).pData_;
    if (objects == nullptr) return;
    if (&parent == objects) {
      Print(PrintArea::LevelManager, "level \"%s\" gives two objects named \"%.*s\"; the later one is kept\n",
            level.c_str(), static_cast<int>(name.size()), name.data());
    } else if (parent.GetParent() == objects) {
      Print(PrintArea::LevelManager, "%s gives two components named \"%.*s\"; the later one is kept\n",
            levels::DescribeObject(parent).c_str(), static_cast<int>(name.size()), name.data());
    }
  });
  parser.ReadFile(path);
  parser.ParseElement(db);
}

}  // namespace

bool IsSafeLevelName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = name.find_first_of("/\\", start);
    const std::string segment = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

LevelManager::LevelManager() {
  dhNextLevel_ = Root().Add<std::string>("NextLevel");
  dhCurrentLevel_ = Root().Add<std::string>("CurrentLevel");
}

LevelManager::~LevelManager() {
  Root().Remove(KeyId(KEY_CurrentLevel));
  Root().Remove(KeyId(KEY_NextLevel));
  dhCurrentLevel_ = DataHandle<std::string>();
  dhNextLevel_ = DataHandle<std::string>();
}

void LevelManager::Start() {
  Root().Add<Database>("Levels");
  *dhNextLevel_ = levels::kSplashScreens;
}

void LevelManager::Update() {
  if (dhNextLevel_->empty()) return;
  if (!IsSafeLevelName(*dhNextLevel_)) {
    Print(PrintArea::LevelManager, "level name \"%s\" leads outside Assets/Levels; request refused\n",
          dhNextLevel_->c_str());
    *dhNextLevel_ = "";
    return;
  }
  MessageHandler& messages = Messages();
  messages.ProcessMessages(-1);
  const std::string target = *dhNextLevel_;
  *dhNextLevel_ = levels::kLoadingScreen;
  SwitchLevel();
  messages.ProcessMessages(-1);
  UpdateSystems(kLoadingScreenDelta);
  *dhNextLevel_ = target;
  SwitchLevel();
}

void LevelManager::SwitchLevel() {
  if (dhNextLevel_->empty()) return;
  MessageHandler& messages = Messages();
  if (*dhNextLevel_ == *dhCurrentLevel_) {
    const std::string current = *dhCurrentLevel_;
    messages.SendImmediate(msg::LevelSwitched, current, std::string());
    UnloadLevel(current);
    LoadLevel(current);
    messages.SendImmediate(msg::LevelSwitched, std::string(), current);
    *dhNextLevel_ = "";
    return;
  }
  if (*dhNextLevel_ == levels::kLevelTitleScreen) ResetActivePlayers();
  const std::string old = *dhCurrentLevel_;
  const std::string next = *dhNextLevel_;
  *dhCurrentLevel_ = next;
  *dhNextLevel_ = "";
  messages.SendImmediate(msg::msgUnloadLevel, old);
  LoadLevel(next);
  messages.SendImmediate(msg::msgLoadLevel, next);
  messages.SendImmediate(msg::LevelSwitched, old, next);
  if (!old.empty()) UnloadLevel(old);
}

void LevelManager::LoadLevel(const std::string& name) { LoadLevelFromFile(name, "Assets/Levels/" + name + ".xml"); }

Database* LevelManager::CreateLevelDatabase(const std::string& name) {
  DataHandle<Database> loaded = levels::FindLevels();
  if (!loaded.IsValid()) return nullptr;
  DataHandle<Database> level = loaded->Add<Database>(name);
  return level.IsValid() ? level.pData_ : nullptr;
}

void LevelManager::LoadLevelFromFile(const std::string& name, const std::string& path) {
  Database* pLevelDB = CreateLevelDatabase(name);
  HP_FAIL_IF(pLevelDB == nullptr, "Level Database failed in creation");
  if (pLevelDB == nullptr) return;
  MessageHandler& messages = Messages();
  messages.SendImmediate(msg::LevelInitialize, name);
  // Looked up again: the listeners ran in between.
  pLevelDB = levels::FindLevel(name).pData_;
  if (pLevelDB == nullptr) {
    Print(PrintArea::LevelManager, "level \"%s\" went away while it was announced; its file is not read\n",
          name.c_str());
    return;
  }
  // Loaded again: what the level's own content gets wrong (its own script slots) is said again,
  // as each object's is when it is announced.
  content::ForgetRefusals(pLevelDB->GetFullPath());
  ReadLevelFile(name, path, pLevelDB);
  AnnounceLevelObjects(name);
  messages.SendImmediate(msg::LevelInitializeComplete, name);
  ClearPause();
}

void LevelManager::AnnounceLevelObjects(const std::string& name) {
  DataHandle<Database> objects = levels::FindObjects(levels::FindLevel(name));
  if (!objects.IsValid()) return;
  // Listeners may remove objects further down (an inactive player, say), or the whole list: walk
  // the names taken now and find the list and each object again just before it is announced.
  Database::EntryList entries;
  objects->GetEntries(entries);
  std::vector<std::string> objectNames;
  objectNames.reserve(entries.size());
  for (const auto& entry : entries) objectNames.push_back(entry.first);
  entries.clear();
  for (const std::string& objectName : objectNames) {
    objects = levels::FindObjects(levels::FindLevel(name));
    if (!objects.IsValid()) return;
    // Only sub-databases are objects; a stray value under GameObjects is not announced.
    if (objects->GetType(objectName) != META_DATABASE) continue;
    DataHandle<Database> object = objects->GetHandle<Database>(objectName);
    AnnounceObject(msg::msgLevelObjectCreated, object, objectName, name);
  }
}

void LevelManager::UnloadLevel(const std::string& name) {
  const DataHandle<Database> loaded = levels::FindLevels();
  if (!loaded.IsValid() || loaded->GetType(name) == META_MISSING) {
    PrintRaw("Attempt to unload level that does not exist yet!\n");  // a fixed text: raw
    return;
  }
  Messages().SendImmediate(msg::UnloadLevel, name);
  // Looked up again: the listeners ran in between.
  if (const DataHandle<Database> again = levels::FindLevels(); again.IsValid()) again->Remove(name);
}

void LevelManager::UnloadAllLevels() { Messages().SendImmediate(msg::UnloadAllLevels); }
