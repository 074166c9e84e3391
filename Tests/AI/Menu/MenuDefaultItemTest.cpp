// A menu's default item: every opening of a menu that has one selects it, so the item announced as
// selected is the one Return chooses and the one the cursor moves from; menus without one open
// where their selection was left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AI/MenuFixture.h"

namespace {

// The last item the messages in `posted` announce as selected; empty when none does.
std::string LastAnnounced(const Lines& posted) {
  std::string last;
  for (const std::string& line : posted) {
    if (line.rfind("InitMenuItemSelectedMsg(\"", 0) == 0) last = line.substr(25, line.size() - 27);
  }
  return last;
}

// The ways a menu that was shown, its selection moved off the item it opened on, comes back.
struct Reopening {
  const char* how;
  std::function<void(const char* menu)> reopen;
};

const Reopening kReopenings[] = {
    {"closed, then opened",
     [](const char* menu) {
       MenuSystem::Get().CloseMenu();
       MenuSystem::Get().GotoMenu(menu);
     }},
    {"back from the next menu",
     [](const char*) {
       MenuSystem::Get().GotoMenu("Exit Menu");
       MenuSystem::Get().MenuBack();
     }},
    {"opened again from the next menu",
     [](const char* menu) {
       MenuSystem::Get().GotoMenu("Exit Menu");
       MenuSystem::Get().GotoMenu(menu);
     }},
    {"opened again over itself", [](const char* menu) { MenuSystem::Get().GotoMenu(menu); }},
};

TEST_F(MenuTest, EveryOpeningOfAMenuWithADefaultSelectsItAndOthersKeepTheirSelection) {
  struct Case {
    const char* menu;
    const char* movedTo;  // the selection moved here while the menu was shown
    const char* reopensOn;
    const char* nextAfter;  // the item one MenuNext moves to from reopensOn
  };
  const Case cases[] = {
      {"Options", "Back", "Music", "Back"},        // "Music" is the default, not the first item
      {"Difficulty", "Normal", "Hard", "Easy"},    // the last of two defaults
      {"MainMenu", "Options", "Options", "Quit"},  // no default: where it was left
  };
  for (const Case& c : cases) {
    for (const Reopening& way : kReopenings) {
      SCOPED_TRACE(std::string(c.menu) + ", " + way.how);
      Menus().CloseMenu();
      Menus().GotoMenu("TeamSelect");
      Menus().GotoMenu(c.menu);
      for (int moves = 0; moves < 3 && Menus().FindMenu(c.menu)->GetSelectedName() != c.movedTo; ++moves) {
        Menus().MenuNext();
      }
      Deliver();
      ASSERT_EQ(Menus().FindMenu(c.menu)->GetSelectedName(), c.movedTo);

      way.reopen(c.menu);
      ASSERT_EQ(Menus().GetCurrentMenu(), c.menu);
      EXPECT_EQ(LastAnnounced(Deliver()), c.reopensOn) << "the item shown as selected";
      EXPECT_EQ(Menus().FindMenu(c.menu)->GetSelectedName(), c.reopensOn) << "the item Return chooses";
      Menus().MenuNext();
      EXPECT_EQ(Deliver(), (Lines{"PlaySound(\"Hover\", #7, 0.5)", Init(c.reopensOn), Init(c.nextAfter),
                                  Selected(c.reopensOn, c.nextAfter)}))
          << "the cursor moves from the announced item";
    }
  }
}

}  // namespace
