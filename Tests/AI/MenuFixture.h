// Test support for the menu system and the pause flow: the scripting fixture with the menu files of
// Tests/Fixtures/Menus, a current level and a log of the messages menus and pausing send.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AI/Menu/MenuSystem.h"
#include "ScriptingFixture.h"
#include "Support/MessageLog.h"

using Lines = std::vector<std::string>;

// clang-format off
// Everything the menus and the pause flow send or answer, and what scripts are told.
inline const std::vector<std::string> kMenuTraffic = {
    "PlaySound", "PlaySong", "StopSong", "GamePaused", "GameUnpaused", "InitMenuItemSelectedMsg",
    "MenuItemSelectedMsg", "GotoMenuMsg", "CloseMenus", "PrevMenuMsg", "TogglePauseMsg", "ExitToMainMenuMSG",
    "ExitGameMSG", "ConsolePrint", "msgObjectCreated", "msgObjectDestroyed"};
// clang-format on

// What scripts are told of the selection: the item to show as selected, and a move.
inline std::string Init(const std::string& item) { return "InitMenuItemSelectedMsg(\"" + item + "\")"; }
inline std::string Selected(const std::string& from, const std::string& to) {
  return "MenuItemSelectedMsg(\"" + from + "\", \"" + to + "\")";
}

class MenuTest : public ScriptingTest {
 protected:
  void PrepareFolder() override {
    const std::string fixtures = std::string(std::getenv("HP_FIXTURES")) + "/Menus";
    for (const char* file : {"MainMenu.xml", "PauseMenu.xml"}) {
      std::filesystem::copy_file(fixtures + "/" + file, std::string("Assets/GameObjects/") + file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    WriteScript("MenuTitle.lua", TitleScript());
    WriteScript("Crate.lua", TraceScript("Crate"));
  }

  // The script of the main menu's "Title" object.
  virtual std::string TitleScript() { return TraceScript("Title"); }

  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
    EnterLevel("Arena", {{{"Crate", {{"Script", "Crate.lua"}}}}, {}});
    RecordMessages(bus_, kMenuTraffic);
    TakeMessageLog();
    Trace().clear();
  }

  // Builds `name` and makes it the current level, its objects' scripts started.
  void EnterLevel(const std::string& name, const LevelSpec& spec) {
    BuildLevel(name, spec);
    *root_.GetHandle<std::string>("CurrentLevel") = name;
    Database* objects = Node("Levels." + name + ".GameObjects");
    for (const auto& [object, slots] : spec.objects) {
      bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(objects->GetHandle<Database>(object)),
                         MakeAbstractPointer(object), MakeAbstractPointer(name));
    }
  }

  static MenuSystem& Menus() { return MenuSystem::Get(); }

  // Delivers what is queued and returns the messages logged since the last call.
  Lines Deliver() {
    bus_.ProcessMessages(-1);
    return TakeMessageLog();
  }

  // The names of the current level's objects, in list order.
  Lines LevelObjects() {
    Lines names;
    Database::EntryList entries;
    Node("Levels." + CurrentLevel() + ".GameObjects")->GetEntries(entries);
    for (const auto& entry : entries) names.push_back(entry.first);
    return names;
  }

  void SetGlobal(const std::string& key, double value) { *Globals()->GetHandle<double>(key) = value; }
};
