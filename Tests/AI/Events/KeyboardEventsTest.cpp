// The keyboard's script events from fabricated keyboard copies: key orders, held and pressed,
// the Ctrl cheats, the main-menu key and the menu keys.
#include "InputEventsFixture.h"

namespace input_events_test {
namespace {

using KeyboardEventsTest = InputEventsTest;

// A key's first poll down gives only its Triggered event, each later poll only Pressed, and
// letting go posts nothing, since the keyboard has no released event.
TEST_F(KeyboardEventsTest, AKeyHeldThreePollsIsTriggeredOnceThenPressed) {
  EXPECT_EQ(KeyboardPoll({0x20}), (Events{"SCR:KeyboardTriggered(\"Space\")"}));
  EXPECT_EQ(KeyboardPoll({0x20}), (Events{"SCR:KeyboardPressed(\"Space\")"}));
  EXPECT_EQ(KeyboardPoll({0x20}), (Events{"SCR:KeyboardPressed(\"Space\")"}));
  EXPECT_EQ(KeyboardPoll({}), Events{});
}

// Only the seventeen table keys post, in the table's order whatever order they were pressed in.
// The menu calls come after every key event of the same poll.
TEST_F(KeyboardEventsTest, EveryTableKeyInItsHeldAndPressedOrderAndNoOtherKey) {
  // The seventeen keys, shuffled, with keys the table does not have (B, F1, 1, Shift).
  const std::initializer_list<std::uint8_t> down = {0x46, 0x58, 0x44, 0x47, 0x5A, 0x27, 0x25, 0x53, 0x28, 0x26, 0x45,
                                                    0x41, 0x51, 0x20, 0x0D, 0x57, 0x1B, 0x42, 0x70, 0x31, 0x10};
  // clang-format off
  // Up, Down and Return move and choose with no menu open; Escape goes back only from a menu.
  EXPECT_EQ(
      KeyboardPoll(down),
      (Events{"SCR:KeyboardTriggered(\"Escape\")", "SCR:KeyboardTriggered(\"Return\")",
              "SCR:KeyboardTriggered(\"Space\")", "SCR:KeyboardTriggered(\"Q\")", "SCR:KeyboardTriggered(\"E\")",
              "SCR:KeyboardTriggered(\"Up\")", "SCR:KeyboardTriggered(\"Down\")", "SCR:KeyboardTriggered(\"Left\")",
              "SCR:KeyboardTriggered(\"Right\")", "SCR:KeyboardTriggered(\"G\")", "SCR:KeyboardTriggered(\"Z\")",
              "SCR:KeyboardTriggered(\"X\")", "SCR:KeyboardTriggered(\"W\")", "SCR:KeyboardTriggered(\"A\")",
              "SCR:KeyboardTriggered(\"S\")", "SCR:KeyboardTriggered(\"D\")", "SCR:KeyboardTriggered(\"F\")",
              "Menu(\"MenuPrevious\")", "Menu(\"MenuNext\")", "Menu(\"MenuSelect\")"}));
  // The held poll posts no menu calls, so the menu keys act only on the poll they go down. Its
  // Pressed order puts Z before G, where the Triggered order puts G before Z.
  EXPECT_EQ(
      KeyboardPoll(down),
      (Events{"SCR:KeyboardPressed(\"Escape\")", "SCR:KeyboardPressed(\"Return\")", "SCR:KeyboardPressed(\"Space\")",
              "SCR:KeyboardPressed(\"Q\")", "SCR:KeyboardPressed(\"E\")", "SCR:KeyboardPressed(\"Up\")",
              "SCR:KeyboardPressed(\"Down\")", "SCR:KeyboardPressed(\"Left\")", "SCR:KeyboardPressed(\"Right\")",
              "SCR:KeyboardPressed(\"Z\")", "SCR:KeyboardPressed(\"G\")", "SCR:KeyboardPressed(\"X\")",
              "SCR:KeyboardPressed(\"W\")", "SCR:KeyboardPressed(\"A\")", "SCR:KeyboardPressed(\"S\")",
              "SCR:KeyboardPressed(\"D\")", "SCR:KeyboardPressed(\"F\")"}));
  // clang-format on
}

// The cheat needs Ctrl and the letter both held from the poll before, so the poll they go down
// gives at most the letter's own Triggered event. Each later poll repeats the cheat, ahead of the
// letter's Pressed event.
TEST_F(KeyboardEventsTest, CtrlWithALetterHeldGivesItsCheatFromTheSecondPoll) {
  struct Case {
    std::uint8_t letter;
    Events first;  // the poll both keys went down
    Events held;   // every poll after
  };
  // N and B are not table keys, so they give no key event at all, while S and E add theirs beside
  // the cheat.
  const Case cases[] = {
      {0x4E, {}, {"SCR:Cheat(\"NextLevel\")"}},
      {0x53, {"SCR:KeyboardTriggered(\"S\")"}, {"SCR:Cheat(\"StartEarly\")", "SCR:KeyboardPressed(\"S\")"}},
      {0x42, {}, {"SCR:Cheat(\"PreviousLevel\")"}},
      {0x45, {"SCR:KeyboardTriggered(\"E\")"}, {"SCR:Cheat(\"EndRound\")", "SCR:KeyboardPressed(\"E\")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(KeyboardPoll({kControl, kLeftControl, c.letter}), c.first);
    EXPECT_EQ(KeyboardPoll({kControl, kLeftControl, c.letter}), c.held);
    EXPECT_EQ(KeyboardPoll({kControl, kLeftControl, c.letter}), c.held);
    // The empty poll lets every key go, so the next case's first poll again has all three keys
    // newly down.
    EXPECT_EQ(KeyboardPoll({}), Events{});
  }
  // Without Ctrl a letter is no cheat.
  KeyboardPoll({0x4E});
  // N held for two polls without Ctrl posts nothing, neither cheat nor key event.
  EXPECT_EQ(KeyboardPoll({0x4E}), Events{});
  // All four at once, in the cheat table's order.
  KeyboardPoll({kControl, kRightControl, 0x42, 0x4E, 0x53, 0x45});
  // Right Ctrl works for the cheats as well. The cheats come out EndRound, StartEarly, NextLevel,
  // PreviousLevel, not in press order, and then the Pressed events of the two table keys in table
  // order.
  EXPECT_EQ(KeyboardPoll({kControl, kRightControl, 0x42, 0x4E, 0x53, 0x45}),
            (Events{"SCR:Cheat(\"EndRound\")", "SCR:Cheat(\"StartEarly\")", "SCR:Cheat(\"NextLevel\")",
                    "SCR:Cheat(\"PreviousLevel\")", "SCR:KeyboardPressed(\"E\")", "SCR:KeyboardPressed(\"S\")"}));
}

// The menu opens only when 3 goes down while left Ctrl is already held, and only on that poll.
TEST_F(KeyboardEventsTest, LeftCtrlAndThreeOpenTheMainMenuOnceAndRightCtrlDoesNothing) {
  // Ctrl goes down a poll early, so in the next poll only 3 is newly down.
  KeyboardPoll({kControl, kLeftControl});
  EXPECT_EQ(KeyboardPoll({kControl, kLeftControl, 0x33}), (Events{"Menu(\"GotoMenu\",\"MainMenu\")"}));
  EXPECT_EQ(KeyboardPoll({kControl, kLeftControl, 0x33}), Events{}) << "3 held is not pressed again";
  EXPECT_EQ(KeyboardPoll({}), Events{});

  // The same order of polls with right Ctrl gives nothing, held or not.
  KeyboardPoll({kControl, kRightControl});
  EXPECT_EQ(KeyboardPoll({kControl, kRightControl, 0x33}), Events{});
  EXPECT_EQ(KeyboardPoll({kControl, kRightControl, 0x33}), Events{});
}

TEST_F(KeyboardEventsTest, EscapeAndCGoBackOnlyFromAnOpenMenu) {
  struct Case {
    std::uint8_t key;
    bool open;
    Events events;
  };
  // C is not a table key, so it posts no event and only calls MenuBack with a menu open. Escape
  // always posts its event and adds MenuBack only when open. Return selects either way.
  const Case cases[] = {
      {0x1B, false, {"SCR:KeyboardTriggered(\"Escape\")"}},
      {0x1B, true, {"SCR:KeyboardTriggered(\"Escape\")", "Menu(\"MenuBack\")"}},
      {0x43, false, {}},
      {0x43, true, {"Menu(\"MenuBack\")"}},
      {0x0D, false, {"SCR:KeyboardTriggered(\"Return\")", "Menu(\"MenuSelect\")"}},
      {0x0D, true, {"SCR:KeyboardTriggered(\"Return\")", "Menu(\"MenuSelect\")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.key} << (c.open ? " open" : " closed"));
    SetMenuOpen(c.open);
    EXPECT_EQ(KeyboardPoll({c.key}), c.events);
    // The release poll makes each case's key newly down again.
    KeyboardPoll({});
  }
}

// With no menu system set, even an open menu and left Ctrl with 3 give only the two table keys'
// events, and no menu call is made.
TEST_F(KeyboardEventsTest, WithoutAMenuSystemTheKeysGiveTheirEventsOnly) {
  SetMenuControls(nullptr);
  SetMenuOpen(true);
  KeyboardPoll({kControl, kLeftControl});
  EXPECT_EQ(KeyboardPoll({kControl, kLeftControl, 0x33, 0x1B, 0x0D}),
            (Events{"SCR:KeyboardTriggered(\"Escape\")", "SCR:KeyboardTriggered(\"Return\")"}));
}

// The listener prints one line with what it expected and what it got, then returns. A mouse record
// passes the first check as an engine value and fails on its record type, which gives the second
// form of the line.
TEST_F(KeyboardEventsTest, MessagesWithoutAKeyboardRecordAreIgnoredWithOneLine) {
  EXPECT_EQ(SendAsScript("Keyboard"), "Scripting: \"Keyboard\" ignored: expects (engine value), got ()\n");
  EXPECT_EQ(SendAsScript("Keyboard", 1.0), "Scripting: \"Keyboard\" ignored: expects (engine value), got (number)\n");
  EXPECT_EQ(SendAsScript("Keyboard", std::string("Escape")),
            "Scripting: \"Keyboard\" ignored: expects (engine value), got (string)\n");
  // An engine value of another record type.
  EXPECT_EQ(SendAsScript("Keyboard", mouse_),
            "Scripting: \"Keyboard\" ignored: expects (Keyboard record), got (engine value)\n");
  // "Keyboard" has no recorder, so an empty log shows that none of the four messages made the
  // listener post an event.
  EXPECT_EQ(Log(), Events{});
}

// Percent signs and format letters come out as written, followed by one newline.
TEST_F(KeyboardEventsTest, ConsolePrintPrintsItsTextAsData) {
  EXPECT_EQ(SendAsScript("ConsolePrint", std::string("100% %s %d %n done")), "100% %s %d %n done\n");
}

}  // namespace
}  // namespace input_events_test
