// Menu objects in the level: replacing objects of the same name, closing while scripts destroy
// objects, and a level load closing the menu.
#include <gtest/gtest.h>

#include "AI/MenuFixture.h"
#include "AI/Script/DataPath.h"

namespace {

// Adds a scripted object to the current level and announces it, as a script's create request does.
void AddLevelObject(MessageHandler& bus, const std::string& name) {
  DataHandle<Database> objects = ResolveDataPath("*CurrentLevel.GameObjects", nullptr);
  DataHandle<Database> object = objects->Add<Database>(name);
  object->Add<Database>("Script")->Add<std::string>(std::string("Crate.lua"), "FileName");
  object->Add<std::string>(std::string("level"), "Origin");
  bus.SendImmediate("msgObjectCreated", MakeAbstractPointer(object), MakeAbstractPointer(name),
                    MakeAbstractPointer(*Root().GetHandle<std::string>("CurrentLevel")));
}

TEST_F(MenuTest, ALevelObjectOfASpawnedNameIsAnnouncedDestroyedThenReplacedAndGoesOnClose) {
  AddLevelObject(bus_, "Play");
  TakeMessageLog();
  Trace().clear();

  Menus().GotoMenu("MainMenu");
  EXPECT_EQ(Deliver(),
            (Lines{"msgObjectCreated(#7, \"Title\", \"Arena\")", "msgObjectDestroyed(\"Play\", \"Arena\")",
                   "msgObjectCreated(#7, \"Play\", \"Arena\")", "msgObjectCreated(#7, \"Options\", \"Arena\")",
                   "msgObjectCreated(#7, \"Quit\", \"Arena\")", "InitMenuItemSelectedMsg(\"Play\")"}));
  EXPECT_EQ(Trace(), (Lines{"Title@Title chunk", "Title@Title Start", "Crate@Play End"}))
      << "the replaced object's script ended before its copy came";
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Play")->GetType("Origin"), META_MISSING) << "the menu's copy";
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Play")->GetType("MenuItem"), META_INT);

  Menus().CloseMenu();
  EXPECT_EQ(LevelObjects(), (Lines{"Crate"}));
}

TEST_F(MenuTest, ACrateCreatedUnderAMenuObjectsNameWhileTheMenuIsOpenGoesWhenItCloses) {
  Menus().GotoMenu("MainMenu");
  bus_.SendImmediate("SCR:DestroyObject", MakeAbstractPointer(std::string("Quit")));
  AddLevelObject(bus_, "Quit");
  Deliver();
  Trace().clear();
  Menus().CloseMenu();
  EXPECT_EQ(Deliver(),
            (Lines{"msgObjectDestroyed(\"Title\", \"Arena\")", "msgObjectDestroyed(\"Play\", \"Arena\")",
                   "msgObjectDestroyed(\"Options\", \"Arena\")", "msgObjectDestroyed(\"Quit\", \"Arena\")"}));
  EXPECT_EQ(LevelObjects(), (Lines{"Crate"}));
}

// The title's script takes two other menu objects with it when it ends.
class MenuEndDestroysTest : public MenuTest {
 protected:
  std::string TitleScript() override {
    return TraceScript("Title") +
           "function End()\n"
           "  SendImmediate('Trace', 'Title End')\n"
           "  SendImmediate('SCR:DestroyObject', 'Quit')\n"
           "  SendImmediate('SCR:DestroyObject', 'Options')\n"
           "end\n";
  }
};

TEST_F(MenuEndDestroysTest, ClosingAnnouncesEachObjectOnceWhenAScriptDestroysOthersOnTheWay) {
  Menus().GotoMenu("MainMenu");
  Deliver();
  Menus().CloseMenu();
  EXPECT_EQ(Deliver(), (Lines{"msgObjectDestroyed(\"Quit\", \"Arena\")", "msgObjectDestroyed(\"Options\", \"Arena\")",
                              "msgObjectDestroyed(\"Title\", \"Arena\")", "msgObjectDestroyed(\"Play\", \"Arena\")"}));
  EXPECT_EQ(LevelObjects(), (Lines{"Crate"}));
  EXPECT_FALSE(Menus().IsOpen());
  EXPECT_TRUE(Menus().GetSpawnedObjects().empty());
}

TEST_F(MenuTest, ALevelLoadClosesTheMenuWithoutTouchingEitherLevelsObjects) {
  Menus().GotoMenu("MainMenu");
  Menus().GotoMenu("Options");
  Deliver();
  Trace().clear();
  // The new level has an object of a menu object's name: it is the level's own.
  SwitchLevel("Hall", {{{"Sound", {}}, {"Crate", {}}}, {}});
  for (const std::string& line : TakeMessageLog())
    EXPECT_EQ(line.find("msgObjectDestroyed"), std::string::npos) << line;
  EXPECT_EQ(LevelObjects(), (Lines{"Sound", "Crate"}));
  EXPECT_FALSE(Menus().IsOpen());
  EXPECT_EQ(Menus().GetCurrentMenu(), "NO_MENU");
  EXPECT_TRUE(Menus().GetSpawnedObjects().empty());
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu", "Options"}));
  EXPECT_EQ(Node("Levels.Arena"), nullptr) << "the old level went whole, menu objects and all";

  // A menu opened in the new level is closed from it again.
  Menus().GotoMenu("MainMenu");
  Menus().CloseMenu();
  EXPECT_EQ(LevelObjects(), (Lines{"Sound", "Crate"}));
}

}  // namespace
