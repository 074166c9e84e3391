// Menu changes asked for by scripts from inside another menu change: one whole menu is shown after.
#include <gtest/gtest.h>

#include <string>

#include "AI/MenuFixture.h"
#include "AI/Script/DataPath.h"
#include "Core/MessageArguments.h"

namespace {

// A level object whose script, once armed with "ArmMenuWatcher"(event, object, menu), opens
// `menu` at once the first time `event` names `object`, from inside that announcement.
constexpr const char* kWatcherScript = R"(
local watched, target
function OnArm(event, object, menu)
  watched, target = object, menu
  Listen(event, 'OnEvent')
end
function OnEvent(name)
  if name == watched and target then
    local menu = target
    target = nil
    SendImmediate('GotoMenuMsg', menu)
  end
end
function Start() Listen('ArmMenuWatcher', 'OnArm') end
)";

// Puts a fresh "Play" into the current level, announced, when the level's own "Play" is announced
// destroyed: what a script that keeps its object in the level would do.
bool gPlayBroughtBack = false;
void BringsPlayBack(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (gPlayBroughtBack || StringArgument(args, 0) != "Play") return;
  gPlayBroughtBack = true;
  DataHandle<Database> objects = ResolveDataPath("*CurrentLevel.GameObjects", nullptr);
  objects->Remove("Play");
  DataHandle<Database> play = objects->Add<Database>("Play");
  play->Add<double>(1.0, "Back");
  Messages().SendImmediate("msgObjectCreated", MakeAbstractPointer(play), MakeAbstractPointer(std::string("Play")),
                           MakeAbstractPointer(*Root().GetHandle<std::string>("CurrentLevel")));
}

class MenuReentryTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    WriteScript("MenuWatcher.lua", kWatcherScript);
    DataHandle<Database> objects = ResolveDataPath("*CurrentLevel.GameObjects", nullptr);
    DataHandle<Database> watcher = objects->Add<Database>("Watcher");
    watcher->Add<Database>("Script")->Add<std::string>(std::string("MenuWatcher.lua"), "FileName");
    bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(watcher), MakeAbstractPointer(std::string("Watcher")),
                       MakeAbstractPointer(CurrentLevel()));
  }

  void Arm(const char* event, const char* object, const char* menu) {
    bus_.SendImmediate("ArmMenuWatcher", MakeAbstractPointer(std::string(event)),
                       MakeAbstractPointer(std::string(object)), MakeAbstractPointer(std::string(menu)));
  }

  // The level holds the two level objects and exactly the objects of `menu`, which is open and
  // current, and the last item announced as selected is one of its items.
  void ExpectOnlyMenu(const std::string& menu, const Lines& objects, const Lines& delivered) {
    EXPECT_TRUE(Menus().IsOpen());
    EXPECT_EQ(Menus().GetCurrentMenu(), menu);
    Lines expected = {"Crate", "Watcher"};
    expected.insert(expected.end(), objects.begin(), objects.end());
    EXPECT_EQ(LevelObjects(), expected);
    EXPECT_EQ(Menus().GetSpawnedObjects(), objects);
    std::string lastSelected;
    for (const std::string& line : delivered) {
      if (line.rfind("InitMenuItemSelectedMsg(", 0) == 0) lastSelected = line;
    }
    const std::string item = lastSelected.substr(lastSelected.find('"') + 1);
    EXPECT_NE(Menus().FindMenu(menu)->FindItem(item.substr(0, item.find('"'))), nullptr)
        << "the highlighted item is on screen: " << lastSelected;
  }
};

TEST_F(MenuReentryTest, GoingBackWhileAClosedObjectsListenerOpensAMenuShowsThatMenuAlone) {
  Menus().GotoMenu("MainMenu");
  Menus().GotoMenu("Options");
  Deliver();
  Arm("msgObjectDestroyed", "Banner", "Exit Menu");
  Menus().MenuBack();  // closes Options, whose "Banner" going opens "Exit Menu" on the way
  const Lines delivered = Deliver();
  ExpectOnlyMenu("Exit Menu", {"Stay", "ExitGame"}, delivered);
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu", "Exit Menu"}));
}

TEST_F(MenuReentryTest, AMenuOpenedWhileAnotherIsBeingCopiedReplacesItWhole) {
  Arm("msgObjectCreated", "Play", "Options");
  Menus().GotoMenu("MainMenu");  // "Play" arriving opens "Options" before "Options" and "Quit" come
  const Lines delivered = Deliver();
  ExpectOnlyMenu("Options", {"Banner", "Sound", "Music", "Decor", "Broken", "Back"}, delivered);
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu", "Options"}));
  Menus().CloseMenu();
  EXPECT_EQ(LevelObjects(), (Lines{"Crate", "Watcher"}));
}

TEST_F(MenuReentryTest, AClosedMenuThatAScriptReopensIsShownOnce) {
  Menus().GotoMenu("MainMenu");
  Deliver();
  Arm("msgObjectDestroyed", "Title", "MainMenu");
  Menus().CloseMenu();
  const Lines delivered = Deliver();
  ExpectOnlyMenu("MainMenu", {"Title", "Play", "Options", "Quit"}, delivered);
}

TEST_F(MenuReentryTest, ALevelObjectBroughtBackUnderAMenuObjectsNameStaysAndThatItemIsNotShown) {
  DataHandle<Database> objects = ResolveDataPath("*CurrentLevel.GameObjects", nullptr);
  objects->Add<Database>("Play")->Add<double>(0.0, "Original");
  gPlayBroughtBack = false;
  bus_.AddListener("msgObjectDestroyed", &BringsPlayBack);
  testing::internal::CaptureStdout();
  Menus().GotoMenu("MainMenu");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("\"Play\" of menu \"MainMenu\" not shown"), std::string::npos) << printed;
  Database* play = Node("Levels.Arena.GameObjects.Play");
  ASSERT_NE(play, nullptr);
  EXPECT_NE(play->GetType("Back"), META_MISSING) << "the object brought back stays, not the menu's copy";
  EXPECT_EQ(Menus().GetSpawnedObjects(), (Lines{"Title", "Options", "Quit"}));
  Menus().CloseMenu();
  EXPECT_EQ(LevelObjects(), (Lines{"Crate", "Watcher", "Play"})) << "closing leaves the object it did not copy";
  bus_.RemoveListener("msgObjectDestroyed", &BringsPlayBack);
}

}  // namespace
