// Message bus and argument boxes: order, re-entry, removal, counts, ownership, the delivery cap,
// the scripts' ceiling and the messages kept always.
#include "Core/MessageHandler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AI/Menu/MenuMessages.h"
#include "Audio/AudioMessages.h"
#include "Core/CoreMessages.h"
#include "Core/DataHandle.h"
#include "Core/ListenerTable.h"
#include "Support/Pools.h"

namespace {

// The messages delivered, as the listeners log them; each fixture clears it.
std::vector<std::string> gLog;
// The bus under test, for listeners that post, send or change registrations from inside a
// delivery; SetUp sets it.
MessageHandler* gBus = nullptr;

// Returns the first argument when it is a string box, or "" when there is none or it is of another
// type.
std::string FirstString(AbstractPointerBase** args, unsigned count) {
  return count > 0 && args[0]->GetType() == ARG_STRING ? *static_cast<std::string*>(args[0]->GetValue()) : "";
}

void ListenerA(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  gLog.push_back("A:" + FirstString(args, count));
}
void ListenerB(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  gLog.push_back("B:" + FirstString(args, count));
}
// Logs four fields: whether args is null, the argument count, whether data is null, and the data
// count. For example, "1010" means no arguments and no data.
void ShapeRecorder(AbstractPointerBase** args, unsigned count, AbstractPointerBase** data, unsigned dataCount) {
  gLog.push_back(std::to_string(args == nullptr) + std::to_string(count) + std::to_string(data == nullptr) +
                 std::to_string(dataCount));
}
// Posts from inside a delivery, to show when such posts go out.
void PostsFollowUp(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gLog.push_back("posting");
  gBus->PostMessage("FollowUp", MakeAbstractPointer("from listener"));
}
// Removes its own registration while "Tick" is being delivered.
void RemovesItself(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gLog.push_back("self");
  gBus->RemoveListener("Tick", &RemovesItself);
}
// Removes ListenerB while "Tick" is being delivered.
void RemovesB(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gLog.push_back("removesB");
  gBus->RemoveListener("Tick", &ListenerB);
}
// Swaps itself for ListenerA during a delivery.
void AddsA(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gLog.push_back("addsA");
  gBus->RemoveListener("Tick", &AddsA);
  gBus->AddListener("Tick", &ListenerA);
}
// Unregisters and re-registers itself during its own delivery.
void ListensAgain(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  gLog.push_back("again:" + FirstString(args, count));
  gBus->RemoveListener("Tick", &ListensAgain);
  gBus->AddListener("Tick", &ListensAgain);
}

// A guard whose Holds result the test sets directly. SendImmediateWhile stops reaching listeners
// once it returns false.
struct FlagGuard final : DeliveryGuard {
  bool Holds() const override { return holds; }
  bool holds = true;
};
FlagGuard gGuard;

void BreaksGuard(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gLog.push_back("breaks");
  gGuard.holds = false;
}

// Replaces the log with the listened names right after removing its own, and only, "Tick"
// registration.
void ListsAfterRemovingItself(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gBus->RemoveListener("Tick", &ListsAfterRemovingItself);
  gLog = gBus->GetListenedMessages();
}
void SendsInner(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gLog.push_back("outer");
  gBus->SendImmediate("Inner", MakeAbstractPointer("nested"));
  gLog.push_back("outer done");
}
// Each delivery posts one more "Loop", so the chain never ends by itself.
void PostsItself(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { gBus->PostMessage("Loop"); }
unsigned gDeliveries = 0;
// Each delivery posts two, so without the cap on deliveries the queue would double every pass.
void PostsItselfTwice(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  ++gDeliveries;
  gBus->PostMessage("Echo");
  gBus->PostMessage("Echo");
}
void Counts(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { ++gDeliveries; }
// One and a half passes' worth: if the cap were 1000, this would be 1500.
constexpr unsigned kBurst = kMaxDeliveriesPerProcess + kMaxDeliveriesPerProcess / 2;
// Posts half as many messages again as one pass delivers.
void PostBurst(MessageHandler& bus) {
  for (unsigned i = 0; i < kBurst; ++i) bus.PostMessage("Counted");
}
void PostsABurst(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { PostBurst(*gBus); }
// Calls ProcessMessages from inside a delivery.
void ProcessesQueue(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { gBus->ProcessMessages(-1); }
// Expects both data boxes: the first's type code and the second's string are logged.
void ReadsData(AbstractPointerBase**, unsigned, AbstractPointerBase** data, unsigned dataCount) {
  ASSERT_EQ(dataCount, 2u);
  gLog.push_back(std::to_string(data[0]->GetType()) + ":" + *static_cast<std::string*>(data[1]->GetValue()));
}

// Logs the serial of the message being delivered.
void LogsSerial(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  gLog.push_back(FirstString(args, count) + "=" + std::to_string(gBus->GetDeliveringSerial()));
}
// Sends "Serial" at once, then logs whether its own message's serial is current again.
void LogsSerialAroundInner(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  // Keeps the serial of its own delivery, to compare it after a nested send.
  const std::uint64_t mine = gBus->GetDeliveringSerial();
  gBus->SendImmediate("Serial", MakeAbstractPointer("inner"));
  gLog.push_back(gBus->GetDeliveringSerial() == mine ? "outer restored" : "outer lost");
}

// Each test gets a fresh bus on the heap. TearDown deletes it and expects the pools empty.
class MessageHandlerTest : public PoolTest {
 protected:
  void SetUp() override {
    gLog.clear();
    bus_ = new MessageHandler;
    gBus = bus_;
  }
  void TearDown() override {
    delete bus_;
    gBus = nullptr;
    EXPECT_EQ(BlocksInUse(), 0u) << "every message, box, value and listener goes back to its pool";
  }
  MessageHandler* bus_ = nullptr;
};

// Much larger than any other value boxed here, to show that the box's size does not follow its
// value's.
struct LargeRecord {
  unsigned char bytes[300];
};

// The type codes are double 0, int 1 and std::string 2. Every other type, bool and unsigned
// included, is 7. GetSize is the same box size for each.
TEST_F(MessageHandlerTest, BoxesCarryTypeCodesAndTheirOwnSize) {
  struct Case {
    unsigned type;
    unsigned size;
  };
  const Case cases[] = {
      {MakeAbstractPointer(1.5).GetType(), MakeAbstractPointer(1.5).GetSize()},
      {MakeAbstractPointer(3).GetType(), MakeAbstractPointer(3).GetSize()},
      {MakeAbstractPointer(std::string()).GetType(), MakeAbstractPointer(std::string()).GetSize()},
      {MakeAbstractPointer(true).GetType(), MakeAbstractPointer(true).GetSize()},
      {MakeAbstractPointer(1.5f).GetType(), MakeAbstractPointer(1.5f).GetSize()},
      {MakeAbstractPointer('c').GetType(), MakeAbstractPointer('c').GetSize()},
      {MakeAbstractPointer(7u).GetType(), MakeAbstractPointer(7u).GetSize()},
      {MakeAbstractPointer(DataHandle<double>()).GetType(), MakeAbstractPointer(DataHandle<double>()).GetSize()},
      {MakeAbstractPointer(LargeRecord{}).GetType(), MakeAbstractPointer(LargeRecord{}).GetSize()},
  };
  const unsigned expectedTypes[] = {0, 1, 2, 7, 7, 7, 7, 7, 7};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].type, expectedTypes[i]) << "case " << i;
    EXPECT_EQ(cases[i].size, cases[0].size) << "the box's own size, not its value's";
  }
  // A box of an empty string still holds a value, which reads "".
  AbstractPointer<std::string> empty = MakeAbstractPointer(std::string());
  EXPECT_EQ(*static_cast<std::string*>(empty.GetValue()), "");
}

// Posting moves the value out of the local box. The local box then holds nothing, and the message
// releases the string after delivery.
TEST_F(MessageHandlerTest, AValueMovesIntoTheMessageAndIsReleasedExactlyOnce) {
  bus_->AddListener("Named", &ListenerA);
  {
    AbstractPointer<std::string> box = MakeAbstractPointer(std::string(200, 'n'));
    bus_->PostMessage("Named", std::move(box));
    EXPECT_EQ(box.GetValue(), nullptr) << "the by-value box gave its value away";
  }
  // A box never posted releases its value itself; TearDown's pool check would catch a leak.
  MakeAbstractPointer(std::string("never sent"));  // frees its own value
  bus_->ProcessMessages(-1);
  EXPECT_EQ(gLog, std::vector<std::string>{"A:" + std::string(200, 'n')});
}

// Each message reaches every listener before the next message starts.
TEST_F(MessageHandlerTest, ListenersRunInRegistrationOrderAndMessagesInPostingOrder) {
  bus_->AddListener("Go", &ListenerA);
  bus_->AddListener("Go", &ListenerB);
  bus_->PostMessage("Go", MakeAbstractPointer("1"));
  bus_->PostMessage("Go", MakeAbstractPointer("2"));
  EXPECT_TRUE(gLog.empty()) << "posting delivers nothing yet";
  bus_->ProcessMessages(-1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"A:1", "B:1", "A:2", "B:2"}));
}

// A post made by a listener during ProcessMessages is delivered in the same pass, so the queue
// ends empty.
TEST_F(MessageHandlerTest, PostsMadeDuringProcessingAreDeliveredInTheSamePass) {
  bus_->AddListener("Start", &PostsFollowUp);
  bus_->AddListener("FollowUp", &ListenerA);
  bus_->PostMessage("Start");
  bus_->ProcessMessages(-1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"posting", "A:from listener"}));
  EXPECT_EQ(bus_->GetQueuedCount(), 0u);
}

// Counts of 0 and -2 deliver nothing, while 1 delivers one message and leaves the other two
// queued. The other tests pass -1 to deliver everything.
TEST_F(MessageHandlerTest, CountsLimitHowManyMessagesAreDelivered) {
  bus_->AddListener("M", &ListenerA);
  for (const char* text : {"1", "2", "3"}) bus_->PostMessage("M", MakeAbstractPointer(text));
  bus_->ProcessMessages(0);
  bus_->ProcessMessages(-2);
  EXPECT_TRUE(gLog.empty());
  bus_->ProcessMessages(1);
  EXPECT_EQ(gLog, std::vector<std::string>{"A:1"});
  EXPECT_EQ(bus_->GetQueuedCount(), 2u);
}

// Outside ProcessMessages, a post from a listener waits in the queue for the next pass.
TEST_F(MessageHandlerTest, PostsFromAnImmediateDeliveryWaitForTheNextProcessing) {
  bus_->AddListener("Now", &PostsFollowUp);
  bus_->AddListener("FollowUp", &ListenerA);
  bus_->SendImmediate("Now");
  EXPECT_EQ(gLog, std::vector<std::string>{"posting"});
  EXPECT_EQ(bus_->GetQueuedCount(), 1u);
  bus_->ProcessMessages(-1);
  EXPECT_EQ(gLog.back(), "A:from listener");
}

// An immediate send made inside a delivery runs to its end before the outer listener resumes.
TEST_F(MessageHandlerTest, ImmediateSendsNestInsideADelivery) {
  bus_->AddListener("Outer", &SendsInner);
  bus_->AddListener("Inner", &ListenerA);
  bus_->SendImmediate("Outer");
  EXPECT_EQ(gLog, (std::vector<std::string>{"outer", "A:nested", "outer done"}));
}

// Serials are given when a message is made: "queued" gets 1, "at once" gets 2, "Outer" gets 3, and
// its nested send gets 4. Outside a delivery the current serial is 0, and after the nested send it
// is Outer's again.
TEST_F(MessageHandlerTest, SerialsOrderMessagesByWhenTheyWereMadeNotDelivered) {
  bus_->AddListener("Serial", &LogsSerial);
  bus_->AddListener("Outer", &LogsSerialAroundInner);
  EXPECT_EQ(bus_->GetLastSerial(), 0u);
  EXPECT_EQ(bus_->GetDeliveringSerial(), 0u);
  bus_->PostMessage("Serial", MakeAbstractPointer("queued"));  // 1
  const std::uint64_t mark = bus_->GetLastSerial();
  bus_->SendImmediate("Serial", MakeAbstractPointer("at once"));  // 2
  bus_->PostMessage("Outer");                                     // 3, sends 4 when delivered
  bus_->ProcessMessages(-1);
  EXPECT_EQ(mark, 1u);
  EXPECT_EQ(gLog, (std::vector<std::string>{"at once=2", "queued=1", "inner=4", "outer restored"}));
  EXPECT_EQ(bus_->GetLastSerial(), 4u);
  EXPECT_EQ(bus_->GetDeliveringSerial(), 0u);
}

// A send without boxes gives listeners null arrays and a count of 0.
TEST_F(MessageHandlerTest, ArgumentAndDataArraysAreNullWithoutBoxes) {
  bus_->AddListener("Bare", &ShapeRecorder);
  bus_->SendImmediate("Bare");
  bus_->SendImmediate("Bare", MakeAbstractPointer(1.0), MakeAbstractPointer(2));
  EXPECT_EQ(gLog, (std::vector<std::string>{"1010", "0210"}));
}

// Removing without an owner takes every registration of that function. Removing with an owner
// takes only the registrations made under that exact owner id.
TEST_F(MessageHandlerTest, RemovalMatchesByFunctionAndOwner) {
  bus_->AddListener("Go", &ListenerA);
  bus_->AddListener("Go", &ListenerA);
  EXPECT_EQ(bus_->GetListenerCount("Go"), 2u);
  bus_->RemoveListener("Go", &ListenerA);
  EXPECT_EQ(bus_->GetListenerCount("Go"), 0u) << "one removal takes every registration";

  bus_->AddListener("Go", &ListenerA, "script1");
  bus_->AddListener("Go", &ListenerA, "script2");
  bus_->AddListener("Go", &ListenerB, "script1");
  bus_->RemoveListener("Go", &ListenerA, "script1");
  EXPECT_EQ(bus_->GetListenerCount("Go"), 2u) << "other owners and functions stay";
  bus_->RemoveListener("Go", &ListenerA, "script");
  EXPECT_EQ(bus_->GetListenerCount("Go"), 2u) << "owner ids compare whole";
  bus_->RemoveListener("Go", &ListenerA);
  EXPECT_EQ(bus_->GetListenerCount("Go"), 1u) << "an empty owner id removes script registrations too";
  EXPECT_EQ(bus_->GetListenerCount("Never used"), 0u);
}

// Only names with a live registration are listed. A post, a removed registration or a count query
// does not add a name.
TEST_F(MessageHandlerTest, ListenedMessagesAreTheNamesWithALiveRegistration) {
  bus_->AddListener("Go", &ListenerA);
  bus_->PostMessage("Posted only", MakeAbstractPointer(1.0));
  bus_->AddListener("Stop", &RemovesItself);
  bus_->AddListener("Stop", &ListenerB, "script1");
  bus_->AddListener("Gone", &ListenerA);
  bus_->RemoveListener("Gone", &ListenerA);
  bus_->GetListenerCount("Asked about only");
  EXPECT_EQ(bus_->GetListenedMessages(), (std::vector<std::string>{"Go", "Stop"}));

  // A registration removed during a delivery is gone at once, though unlinked only afterwards.
  bus_->AddListener("Tick", &ListsAfterRemovingItself);
  // The self-removal shows at once: "Tick" is already missing while its delivery is still running.
  bus_->SendImmediate("Tick");
  EXPECT_EQ(gLog, (std::vector<std::string>{"Go", "Stop"}));
  bus_->RemoveListener("Stop", &ListenerB);
  // Removing ListenerB without an owner took its script registration, but "Stop" still has
  // RemovesItself.
  EXPECT_EQ(bus_->GetListenedMessages(), (std::vector<std::string>{"Go", "Stop"})) << "RemovesItself stays";
}

// Message 1 runs RemovesItself, ListenerA and RemovesB, and ListenerB was removed before its turn.
// Message 2 reaches only ListenerA and RemovesB, which leaves 2 listeners.
TEST_F(MessageHandlerTest, RemovingDuringADeliveryKeepsTheWalkValid) {
  bus_->AddListener("Tick", &RemovesItself);
  bus_->AddListener("Tick", &ListenerA);
  bus_->AddListener("Tick", &RemovesB);
  bus_->AddListener("Tick", &ListenerB);
  bus_->PostMessage("Tick", MakeAbstractPointer("1"));
  bus_->PostMessage("Tick", MakeAbstractPointer("2"));
  bus_->ProcessMessages(-1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"self", "A:1", "removesB", "A:2", "removesB"}));
  EXPECT_EQ(bus_->GetListenerCount("Tick"), 2u);
}

// ListenerA, added during the "x" delivery, is not reached by it. It runs for "y", after
// ListenerB, because it was registered later.
TEST_F(MessageHandlerTest, AListenerAddedDuringADeliveryRunsFromTheNextDelivery) {
  bus_->AddListener("Tick", &AddsA);
  bus_->AddListener("Tick", &ListenerB);
  bus_->SendImmediate("Tick", MakeAbstractPointer("x"));
  EXPECT_EQ(gLog, (std::vector<std::string>{"addsA", "B:x"}));
  bus_->SendImmediate("Tick", MakeAbstractPointer("y"));
  EXPECT_EQ(gLog, (std::vector<std::string>{"addsA", "B:x", "B:y", "A:y"}));
}

// Re-registering during its own delivery does not make the listener run twice, and the count stays
// 1.
TEST_F(MessageHandlerTest, AListenerThatRegistersAgainForItsOwnMessageRunsOnceADelivery) {
  // What a script does when it stops and starts listening from its own handler.
  bus_->AddListener("Tick", &ListensAgain);
  bus_->SendImmediate("Tick", MakeAbstractPointer("1"));
  bus_->PostMessage("Tick", MakeAbstractPointer("2"));
  bus_->ProcessMessages(-1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"again:1", "again:2"}));
  EXPECT_EQ(bus_->GetListenerCount("Tick"), 1u);
}

// The guard is checked before each listener, so a guard that already fails reaches no one.
TEST_F(MessageHandlerTest, AGuardedDeliveryStopsOnceItsGuardFails) {
  bus_->AddListener("Made", &ListenerA);
  bus_->AddListener("Made", &BreaksGuard);
  bus_->AddListener("Made", &ListenerB);
  gGuard.holds = true;
  bus_->SendImmediateWhile(gGuard, "Made", MakeAbstractPointer("1"));
  EXPECT_EQ(gLog, (std::vector<std::string>{"A:1", "breaks"}));
  gGuard.holds = false;
  bus_->SendImmediateWhile(gGuard, "Made", MakeAbstractPointer("2"));
  EXPECT_EQ(gLog.size(), 2u) << "a guard that fails at once reaches nobody";
  bus_->SendImmediate("Made", MakeAbstractPointer("3"));
  EXPECT_EQ(gLog.back(), "B:3") << "unguarded deliveries reach everyone";
}

// The data boxes given at registration reach the listener on each delivery: a void* box has type
// code 7. The registration without data accepts an empty name.
TEST_F(MessageHandlerTest, DataListenersReceiveTheirOwnBoxes) {
  int fakeState = 0;
  bus_->AddListener("Scripted", &ReadsData, MakeAbstractPointer(static_cast<void*>(&fakeState)),
                    MakeAbstractPointer(std::string("OnScripted")), "owner");
  bus_->SendImmediate("Scripted");
  EXPECT_EQ(gLog, std::vector<std::string>{"7:OnScripted"});
  bus_->AddListener("", &ListenerA);
  EXPECT_EQ(bus_->GetListenerCount(""), 1u) << "the plain form accepts an empty name";
}

// One pass delivers at most kMaxDeliveriesPerProcess messages and prints a line naming the
// message. What is left stays queued.
TEST_F(MessageHandlerTest, AChainThatKeepsPostingItselfIsCappedPerPass) {
  bus_->AddListener("Loop", &PostsItself);
  bus_->PostMessage("Loop");
  testing::internal::CaptureStdout();
  bus_->ProcessMessages(-1);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("\"Loop\""), std::string::npos) << printed;
  EXPECT_EQ(bus_->GetQueuedCount(), 1u) << "the rest waits for the next frame";
}

// Lines of `text` that contain `part`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The count at the start of a bus line ("MessageHandler: <count> ..."); 0 when there is none.
unsigned long long LeadingCount(const std::string& line) {
  const std::string prefix = "MessageHandler: ";
  // A line without the prefix gives 0.
  if (line.compare(0, prefix.size(), prefix) != 0) return 0;
  return std::strtoull(line.c_str() + prefix.size(), nullptr, 10);
}

// Each pass delivers exactly the cap, prints one over-cap line and one drop line, and keeps the
// queue at one waiting "Echo" at most. What came in minus what went out gives the drop count: with
// the cap N and 1 queued, 1 + 2N - N - dropped is what stays.
TEST_F(MessageHandlerTest, ListenersThatPostTwiceNeitherGrowTheQueueNorDelayLaterPosts) {
  bus_->AddListener("Echo", &PostsItselfTwice);
  bus_->AddListener("Input", &PostsFollowUp);
  bus_->AddListener("FollowUp", &ListenerA);
  bus_->PostMessage("Echo");
  for (int pass = 0; pass < 3; ++pass) {
    const std::size_t queuedBefore = bus_->GetQueuedCount();
    gDeliveries = 0;
    testing::internal::CaptureStdout();
    bus_->ProcessMessages(-1);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gDeliveries, kMaxDeliveriesPerProcess) << "pass " << pass;
    EXPECT_LE(bus_->GetQueuedCount(), 1u) << "pass " << pass << ": the chain goes on, the queue does not grow";
    EXPECT_EQ(LinesWith(printed, "messages delivered in one pass").size(), 1u) << printed;
    const std::vector<std::string> lines = LinesWith(printed, "dropped");
    ASSERT_EQ(lines.size(), 1u) << printed;
    EXPECT_NE(lines[0].find(" messages posted by listeners dropped in one pass (\"Echo\" "), std::string::npos)
        << lines[0];
    // Each delivery posted two: every post neither delivered nor waiting is the line's count.
    EXPECT_EQ(queuedBefore + 2 * gDeliveries - gDeliveries - LeadingCount(lines[0]), bus_->GetQueuedCount())
        << lines[0];
  }
  // Posted from outside while the chain runs: it, and what its listener posts, go out in the next pass.
  bus_->PostMessage("Input");
  testing::internal::CaptureStdout();
  bus_->ProcessMessages(-1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(gLog, (std::vector<std::string>{"posting", "A:from listener"}));
}

// A burst posted by the engine or by an immediate delivery is only delayed, never dropped: two
// passes deliver all kBurst messages and print no drop line.
TEST_F(MessageHandlerTest, PostsMadeOutsideAPassAreNeverDropped) {
  bus_->AddListener("Counted", &Counts);
  bus_->AddListener("Burst", &PostsABurst);
  struct Case {
    const char* name;
    void (*post)(MessageHandler&);
  };
  const Case cases[] = {
      {"posted by the engine", &PostBurst},
      {"posted by a listener of an immediate delivery", [](MessageHandler& bus) { bus.SendImmediate("Burst"); }},
  };
  for (const Case& c : cases) {
    gDeliveries = 0;
    c.post(*bus_);
    EXPECT_EQ(bus_->GetQueuedCount(), kBurst) << c.name;
    testing::internal::CaptureStdout();
    bus_->ProcessMessages(-1);
    bus_->ProcessMessages(-1);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gDeliveries, kBurst) << c.name << ": the second pass delivers what the first left";
    EXPECT_EQ(LinesWith(printed, "dropped").size(), 0u) << c.name << ":\n" << printed;
  }
}

// Posts `count` messages named `name` as a script does.
void PostAsScript(MessageHandler& bus, const char* name, unsigned count) {
  // While this object lives, the bus counts posts as a script's.
  const MessageHandler::ScriptPosts script(bus);
  for (unsigned i = 0; i < count; ++i) bus.PostMessage(name);
}
// A script's listener that posts its message twice.
void ScriptPostsItselfTwice(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  ++gDeliveries;
  PostAsScript(*gBus, "Echo", 2);
}
// The engine's answer to a device message: one event for scripts.
void PostsKeyEvent(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { gBus->PostMessage("Key"); }
void LogsKey(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { gLog.push_back("key"); }

// Script posts beyond kMaxQueuedScriptPosts are refused: ceiling + 10 of "Flood" and 5 of "Other"
// leave exactly the ceiling queued and 15 refused. The engine's "Input" is added on top. The next
// pass prints one line and gives the room back.
TEST_F(MessageHandlerTest, ScriptPostsBeyondTheirCeilingAreRefusedWithOneLineAPass) {
  bus_->AddListener("Flood", &Counts);
  for (int frame = 0; frame < 3; ++frame) {
    gDeliveries = 0;
    PostAsScript(*bus_, "Flood", kMaxQueuedScriptPosts + 10);
    PostAsScript(*bus_, "Other", 5);
    bus_->PostMessage("Input");  // the engine's own, never refused
    EXPECT_EQ(bus_->GetQueuedCount(), kMaxQueuedScriptPosts + 1u) << "frame " << frame;
    EXPECT_EQ(bus_->GetQueuedScriptPosts(), kMaxQueuedScriptPosts) << "frame " << frame;
    testing::internal::CaptureStdout();
    bus_->ProcessMessages(-1);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed,
              "MessageHandler: 15 messages posted by scripts refused since the last pass (\"Flood\" 10, "
              "\"Other\" 5): scripts may keep 50000 messages waiting\n")
        << "frame " << frame;
    EXPECT_EQ(gDeliveries, kMaxQueuedScriptPosts) << "frame " << frame;
    EXPECT_EQ(bus_->GetQueuedScriptPosts(), 0u) << "delivered posts give their room back";
  }
  // Nothing was refused since the last pass, so nothing is printed.
  testing::internal::CaptureStdout();
  bus_->ProcessMessages(-1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing refused, nothing printed";
}

// A script may post, send or ask about a new made-up name every frame of a long session: only a
// name listened for is kept. A post waits with its own name, so a listener registered before
// it is delivered still gets it.
TEST_F(MessageHandlerTest, NamesNothingListensForAreNotKept) {
  // One query, post or send of each kind per made-up name leaves the name count unchanged. Queued
  // posts still reach a listener added later, and a post whose listener was added and removed
  // reaches no one. The count rises by 2 only after the "Later" and "Gone" registrations.
  bus_->AddListener("Heard", &ListenerA);
  const std::size_t kept = bus_->GetNameCount();
  for (int i = 0; i < 1000; ++i) {
    const std::string n = std::to_string(i);
    bus_->PostMessage("Posted " + n, MakeAbstractPointer("lost"));
    PostAsScript(*bus_, ("By script " + n).c_str(), 1);
    bus_->SendImmediate("Sent " + n, MakeAbstractPointer("lost"));
    bus_->SendImmediateWhile(gGuard, "Guarded " + n);
    bus_->RemoveListener("Removed " + n, &ListenerA);
    EXPECT_EQ(bus_->GetListenerCount("Counted " + n), 0u);
    EXPECT_FALSE(bus_->IsKeptAlways("Asked " + n));
  }
  bus_->PostMessage("Later", MakeAbstractPointer("early"));
  bus_->PostMessage("Heard", MakeAbstractPointer("listened"));
  bus_->PostMessage("Gone", MakeAbstractPointer("never"));
  EXPECT_EQ(bus_->GetNameCount(), kept);
  bus_->AddListener("Later", &ListenerB);
  bus_->AddListener("Gone", &ListenerB);
  bus_->RemoveListener("Gone", &ListenerB);
  bus_->ProcessMessages(-1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"B:early", "A:listened"}));
  EXPECT_EQ(bus_->GetQueuedCount(), 0u);
  EXPECT_EQ(bus_->GetNameCount(), kept + 2);
}

// Either flood, a script chain that doubles or a full pass of script posts each frame, must leave
// room for the engine's device answer. Every frame's "Key" is heard, and nothing is dropped.
TEST_F(MessageHandlerTest, AScriptFloodLeavesTheEnginesListenersTheirRoom) {
  struct Case {
    const char* name;
    void (*start)(MessageHandler&);  // once, before the first frame
    void (*frame)(MessageHandler&);  // in every frame, before the device message
  };
  const Case cases[] = {
      {"a script's listener posts its message twice", [](MessageHandler& bus) { PostAsScript(bus, "Echo", 1); },
       [](MessageHandler&) {}},
      {"a script posts a pass's worth every frame", [](MessageHandler&) {},
       [](MessageHandler& bus) { PostAsScript(bus, "Flood", kMaxDeliveriesPerProcess); }},
  };
  bus_->AddListener("Echo", &ScriptPostsItselfTwice);
  bus_->AddListener("Device", &PostsKeyEvent);
  bus_->AddListener("Key", &LogsKey);
  constexpr int kFrames = 4;
  for (const Case& c : cases) {
    gLog.clear();
    c.start(*bus_);
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < kFrames; ++frame) {
      c.frame(*bus_);
      bus_->PostMessage("Device");
      bus_->ProcessMessages(-1);
      // A key waits behind at most the scripts' ceiling: it is heard in its frame's pass or the next.
      EXPECT_GE(gLog.size(), static_cast<std::size_t>(frame)) << c.name << ": the key of frame " << frame;
      EXPECT_LE(bus_->GetQueuedCount(), kMaxQueuedScriptPosts + 1u) << c.name << ", frame " << frame;
    }
    bus_->ProcessMessages(-1);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gLog.size(), static_cast<std::size_t>(kFrames)) << c.name << ": every frame's key";
    EXPECT_EQ(LinesWith(printed, "dropped").size(), 0u) << c.name << ":\n" << printed;
    bus_->RemoveListener("Echo", &ScriptPostsItselfTwice);
    // The chain's listener is gone, so this pass drains what is left before the next case.
    bus_->ProcessMessages(kMaxDeliveriesPerProcess);
    bus_->AddListener("Echo", &ScriptPostsItselfTwice);
  }
}

// Marked kept always, so it is never dropped in a flooded pass.
constexpr Message<kNoArguments> kExit{"Exit", Posting::KeptAlways};

// Counts the deliveries of this pass; once few are left, posts "Exit", kept always, from the
// engine's listener (typed) or from a script's (by name).
bool gExitAsScript = false;
unsigned gEchoes = 0;
// Posts "Exit" at the cap-minus-5th delivery of "Echo", late in a pass that is already over its
// cap.
void PostsExitLate(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (++gEchoes != kMaxDeliveriesPerProcess - 5) return;
  if (gExitAsScript) {
    PostAsScript(*gBus, "Exit", 1);
  } else {
    gBus->PostMessage(kExit);
  }
}

TEST_F(MessageHandlerTest, AMessageKeptAlwaysIsNeverDroppedInAFloodedPass) {
  // Registering with the declaration's posting mark makes "Exit" kept always.
  bus_->AddListener(kExit.name, kExit.posting, &ListenerA);
  EXPECT_TRUE(bus_->IsKeptAlways("Exit"));
  EXPECT_FALSE(bus_->IsKeptAlways("Echo"));
  bus_->AddListener("Echo", &PostsItselfTwice);
  bus_->AddListener("Echo", &PostsExitLate);
  for (const bool asScript : {false, true}) {
    gExitAsScript = asScript;
    gLog.clear();
    gEchoes = 0;
    bus_->PostMessage("Echo");
    testing::internal::CaptureStdout();
    bus_->ProcessMessages(-1);
    // With the doubling listener gone, the next pass ends the chain and delivers the waiting
    // "Exit".
    bus_->RemoveListener("Echo", &PostsItselfTwice);
    bus_->ProcessMessages(-1);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The listener got "Exit" exactly once, with no argument.
    EXPECT_EQ(gLog, std::vector<std::string>{"A:"}) << (asScript ? "a script's" : "the engine's") << " late exit";
    const std::vector<std::string> drops = LinesWith(printed, "dropped");
    ASSERT_EQ(drops.size(), 1u) << printed;
    EXPECT_EQ(drops[0].find("\"Exit\""), std::string::npos) << drops[0];
    bus_->AddListener("Echo", &PostsItselfTwice);
    // Drains the re-created chain before the next case.
    bus_->ProcessMessages(kMaxDeliveriesPerProcess);
  }
}

// A kept message passes the scripts' ceiling but has its own room, kMaxQueuedScriptRequests. Here
// 1 + (R + 10) script posts of "Exit" leave R queued and refuse 11.
TEST_F(MessageHandlerTest, ScriptsPostMessagesKeptAlwaysBeyondTheirCeilingButNotWithoutEnd) {
  bus_->SendImmediate(kExit);  // the engine has sent it: the bus knows its declaration
  PostAsScript(*bus_, "Flood", kMaxQueuedScriptPosts);
  PostAsScript(*bus_, "Exit", 1);
  EXPECT_EQ(bus_->GetQueuedCount(), kMaxQueuedScriptPosts + 1u) << "a flood of other messages never takes its room";
  PostAsScript(*bus_, "Exit", kMaxQueuedScriptRequests + 10);
  EXPECT_EQ(bus_->GetQueuedCount(), kMaxQueuedScriptPosts + kMaxQueuedScriptRequests + 0u)
      << "a flood of the kept message itself ends at its own room";
  testing::internal::CaptureStdout();
  bus_->ProcessMessages(-1);
  const std::vector<std::string> lines = LinesWith(testing::internal::GetCapturedStdout(), "refused");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" 11 messages posted by scripts refused since the last pass (\"Exit\" 11)"),
            std::string::npos)
      << lines[0];
}

// Declared as the engine declares its messages: the mark reaches the bus with the name, from a
// listener table's row or a typed call, and no one marks the name by hand.
constexpr Message<kNoArguments> kByRow{"ByRow", Posting::KeptAlways};
constexpr Message<kNoArguments> kByPost{"ByPost", Posting::KeptAlways};
constexpr Message<kNoArguments> kBySend{"BySend", Posting::KeptAlways};
constexpr Message<kNoArguments> kBySendWhile{"BySendWhile", Posting::KeptAlways};
constexpr Message<kNoArguments> kListenedByName{"ListenedByName", Posting::KeptAlways};
constexpr Message<kNoArguments> kUnmarked{"Unmarked"};
constexpr auto kKeptRow = MakeListenerTable("Test", {{kByRow, &Counts}});
constexpr auto kUnmarkedRow = MakeListenerTable("Test", {{kUnmarked, &Counts}});

// A row or a typed post, send or guarded send marks the name as kept the first time it names it. A
// declaration without the mark, or a plain listener by name, does not.
TEST_F(MessageHandlerTest, AMessageDeclaredKeptIsKeptFromTheFirstRowOrTypedCallThatNamesIt) {
  struct Case {
    const char* route;
    const char* name;
    void (*namesIt)(MessageHandler&);
    bool kept;
  };
  const Case cases[] = {
      {"a listener table's row", kByRow.name, [](MessageHandler& bus) { AddListenerTable<kKeptRow>(bus); }, true},
      {"a typed post", kByPost.name, [](MessageHandler& bus) { bus.PostMessage(kByPost); }, true},
      {"a typed send at once", kBySend.name, [](MessageHandler& bus) { bus.SendImmediate(kBySend); }, true},
      {"a guarded typed send", kBySendWhile.name,
       [](MessageHandler& bus) {
         const FlagGuard guard;
         bus.SendImmediateWhile(guard, kBySendWhile);
       },
       true},
      {"a declaration without the mark, in a row and a typed post", kUnmarked.name,
       [](MessageHandler& bus) {
         AddListenerTable<kUnmarkedRow>(bus);
         bus.PostMessage(kUnmarked);
       },
       false},
      {"a listener by name only, as a script's Listen", kListenedByName.name,
       [](MessageHandler& bus) { bus.AddListener(kListenedByName.name, &Counts); }, false},
  };
  // The scripts' room is filled first, so each later script post is taken only if its name is
  // kept.
  PostAsScript(*bus_, "Flood", kMaxQueuedScriptPosts);
  for (const Case& c : cases) {
    EXPECT_FALSE(bus_->IsKeptAlways(c.name)) << c.route << ": nothing has named the declaration yet";
    c.namesIt(*bus_);
    EXPECT_EQ(bus_->IsKeptAlways(c.name), c.kept) << c.route;
    // The scripts' ceiling is reached: a script's post by name is taken only when it is kept.
    const std::size_t queued = bus_->GetQueuedCount();
    PostAsScript(*bus_, c.name, 1);
    // Exactly one more message is queued for a kept name and none for the others.
    EXPECT_EQ(bus_->GetQueuedCount(), queued + (c.kept ? 1u : 0u)) << c.route;
  }
  testing::internal::CaptureStdout();
  bus_->ProcessMessages(-1);
  const std::vector<std::string> lines = LinesWith(testing::internal::GetCapturedStdout(), "refused");
  ASSERT_EQ(lines.size(), 1u);
  // Only the two unkept names were refused, once each.
  EXPECT_NE(lines[0].find(" 2 messages posted by scripts refused since the last pass (\"Unmarked\" 1, "
                          "\"ListenedByName\" 1)"),
            std::string::npos)
      << lines[0];
}

// The engine's own requests and announcements that no flood may lose, each in a row as its
// owner's listener table holds it.
// clang-format off
constexpr auto kEngineKeptRows = MakeListenerTable("Test", {
    {msg::ExitGameMSG, &Counts}, {msg::TogglePauseMsg, &Counts}, {msg::ExitToMainMenuMSG, &Counts},
    {msg::GamePaused, &Counts}, {msg::GameUnpaused, &Counts},
    {msg::GotoMenuMsg, &Counts}, {msg::CloseMenus, &Counts}, {msg::PrevMenuMsg, &Counts},
    {msg::msgLoadLevel, &Counts}, {msg::msgUnloadLevel, &Counts}, {msg::UnloadLevel, &Counts},
    {msg::UnloadAllLevels, &Counts}, {msg::LevelSwitched, &Counts}, {msg::LevelInitialize, &Counts},
    {msg::LevelInitializeComplete, &Counts},
});
// clang-format on

TEST_F(MessageHandlerTest, TheEnginesRequestsAndAnnouncementsAreDeclaredKeptAlways) {
  AddListenerTable<kEngineKeptRows>(*bus_);
  // Each row's message must be kept once its row is registered.
  for (const ListenerEntry& row : kEngineKeptRows.entries) EXPECT_TRUE(bus_->IsKeptAlways(row.message)) << row.message;
}

// Posts its message twice and one each of four others.
void PostsTwiceAndFourOthers(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  for (const char* name : {"Echo", "Echo", "A1", "A2", "A3", "A4"}) gBus->PostMessage(name);
}

// The drop line names four of the five dropped message names with their counts and puts the fifth
// in "<rest> more". The named counts and the rest add up to the line's leading total.
TEST_F(MessageHandlerTest, TheDropLineNamesTheFirstDroppedMessagesWithTheirCounts) {
  bus_->AddListener("Echo", &PostsTwiceAndFourOthers);
  bus_->PostMessage("Echo");
  testing::internal::CaptureStdout();
  bus_->ProcessMessages(-1);
  const std::vector<std::string> lines = LinesWith(testing::internal::GetCapturedStdout(), "dropped");
  ASSERT_EQ(lines.size(), 1u);
  // "<total> ... (\"Echo\" <n>, \"A1\" <n>, \"A2\" <n>, \"A3\" <n>, <rest> more): ..."
  const std::string& line = lines[0];
  const std::size_t open = line.find('(');
  ASSERT_NE(open, std::string::npos) << line;
  std::istringstream in(line.substr(open + 1));
  unsigned long long sum = 0;
  std::vector<std::string> names;
  for (std::string part; std::getline(in, part, ',');) {
    std::istringstream words(part);
    std::string first;
    unsigned long long count = 0;
    words >> first;
    // A part that starts with a quote is a name and its count. Otherwise it is the "<rest> more"
    // count.
    if (first.front() == '"') {
      names.push_back(first);
      words >> count;
    } else {
      count = std::strtoull(first.c_str(), nullptr, 10);
      names.push_back("more");
    }
    sum += count;
    // The part holding ')' closes the list.
    if (part.find(')') != std::string::npos) break;
  }
  // Five names were dropped: the first four dropped are named, each once, the fifth is in the rest.
  ASSERT_EQ(names.size(), 5u) << line;
  EXPECT_EQ(names.back(), "more") << line;
  const std::set<std::string> posted = {"\"Echo\"", "\"A1\"", "\"A2\"", "\"A3\"", "\"A4\""};
  const std::set<std::string> named(names.begin(), names.end() - 1);
  EXPECT_EQ(named.size(), 4u) << line;
  for (const std::string& name : named) EXPECT_EQ(posted.count(name), 1u) << name << " in " << line;
  EXPECT_EQ(sum, LeadingCount(line)) << "the named counts and the rest add up to the line's count: " << line;
}

// Deleting the bus releases a queued message and its boxes without delivering it, so no listener
// runs and the pools end empty.
TEST_F(MessageHandlerTest, QueuedMessagesGoBackToTheirPoolsUndeliveredWhenTheBusEnds) {
  bus_->AddListener("Late", &ListenerA);
  bus_->PostMessage("Late", MakeAbstractPointer(std::string(100, 'x')), MakeAbstractPointer(2.0));
  delete bus_;
  bus_ = nullptr;
  EXPECT_TRUE(gLog.empty());
  EXPECT_EQ(BlocksInUse(), 0u);
}

using MessageHandlerDeathTest = MessageHandlerTest;

// Registering with data boxes under an empty name ends the process, unlike the plain registration.
TEST_F(MessageHandlerDeathTest, ADataListenerNeedsAName) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        bus_->AddListener("", &ReadsData, MakeAbstractPointer(1.0), MakeAbstractPointer(std::string("f")), "");
      },
      testing::ExitedWithCode(1), "sMessage_ == \"\"(.*\n)*DETAILS: Cannot have blank message");
}

// Calling ProcessMessages during a delivery ends the process with exit code 1.
TEST_F(MessageHandlerDeathTest, ProcessingTheQueueFromAListenerIsAnError) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        bus_->AddListener("Reenter", &ProcessesQueue);
        bus_->PostMessage("Reenter");
        bus_->ProcessMessages(-1);
      },
      testing::ExitedWithCode(1), "DETAILS: ProcessMessages called from a message listener");
}

}  // namespace
