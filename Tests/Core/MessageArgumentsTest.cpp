// The listeners' one argument check (kinds, optional and extra arguments, the printed line) and listener tables.
#include "Core/MessageArguments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/CoreServices.h"
#include "Core/DataHandle.h"
#include "Core/Database.h"
#include "Core/ListenerTable.h"
#include "Support/Pools.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

using Boxes = std::vector<std::unique_ptr<AbstractPointerBase>>;

// Boxes each argument as an AbstractPointer of its deduced type: 1 becomes int, 1.0 becomes double
// and 640u becomes unsigned.
template <class... Ts>
Boxes Make(Ts... values) {
  Boxes boxes;
  (boxes.push_back(std::make_unique<AbstractPointer<Ts>>(values)), ...);
  return boxes;
}

// One argument-fit case. make builds fresh move-only boxes each run, so the const table can be
// reused by every test.
struct FitCase {
  const char* name;
  ArgumentList expects;
  Boxes (*make)();
  const char* printed;  // empty when the arguments fit
};

// Lets gtest show a case by its name in failure messages.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

const std::string kName = "Arena";

// The rules these cases cover: arguments beyond what is expected are ignored, and a missing
// required one is refused. Number and int never stand in for each other. A flag takes a bool or a
// number but not an int, a string or another engine value. An optional argument is shown in
// brackets. A refusal prints "<system>: "<message>" ignored: expects (...), got (...)".
const FitCase kFitCases[] = {
    {"NothingExpectedNothingSent", kNoArguments, [] { return Make(); }, ""},
    {"NothingExpectedExtrasIgnored", kNoArguments, [] { return Make(1.0, kName); }, ""},
    {"StringSent", Expects({Arg::String}), [] { return Make(kName); }, ""},
    {"ExtraArgumentIgnored", Expects({Arg::String}), [] { return Make(kName, 2.0); }, ""},
    {"RequiredArgumentMissing", Expects({Arg::String}), [] { return Make(); },
     "Test: \"M\" ignored: expects (string), got ()\n"},
    {"NumberWhereStringBelongs", Expects({Arg::String, Arg::String}), [] { return Make(1.0, 2.0); },
     "Test: \"M\" ignored: expects (string, string), got (number, number)\n"},
    // Scripts send numbers as doubles only: an int is not a number, and a number never an int.
    {"IntIsNotANumber", Expects({Arg::Number}), [] { return Make(1); },
     "Test: \"M\" ignored: expects (number), got (int)\n"},
    {"NumberIsNotAnInt", Expects({Arg::Int, Arg::Number, Arg::Number}), [] { return Make(1.0, 0.5, 0.5); },
     "Test: \"M\" ignored: expects (int, number, number), got (number, number, number)\n"},
    {"IntSent", Expects({Arg::Int, Arg::Number, Arg::Number}), [] { return Make(1, 0.5, 0.5); }, ""},
    // A script cannot make an engine value, so it cannot reach a listener that expects one.
    {"StringWhereValueBelongs", Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Number}),
     [] { return Make(kName, 1.0); }, "Test: \"M\" ignored: expects (engine value, number), got (string, number)\n"},
    {"ValueSent", Expects({Arg::ValueOf<unsigned>, Arg::ValueOf<unsigned>}), [] { return Make(640u, 480u); }, ""},
    {"FlagFromEngine", Expects({Arg::Flag}), [] { return Make(true); }, ""},
    {"FlagFromScript", Expects({Arg::Flag}), [] { return Make(1.0); }, ""},
    {"StringIsNotAFlag", Expects({Arg::String, Arg::Flag}), [] { return Make(kName, kName); },
     "Test: \"M\" ignored: expects (string, flag), got (string, string)\n"},
    {"IntIsNotAFlag", Expects({Arg::Flag}), [] { return Make(1); }, "Test: \"M\" ignored: expects (flag), got (int)\n"},
    // Engine code sends a flag as a bool: another engine value is not read as one.
    {"OtherEngineValueIsNotAFlag", Expects({Arg::String, Arg::Flag}), [] { return Make(kName, 640u); },
     "Test: \"M\" ignored: expects (string, flag), got (string, engine value)\n"},
    {"OptionalAbsent", Expects({Arg::String, Arg::Number}, {Arg::Number}), [] { return Make(kName, 1.0); }, ""},
    {"OptionalPresent", Expects({Arg::String, Arg::Number}, {Arg::Number}), [] { return Make(kName, 1.0, 0.5); }, ""},
    {"OptionalOfTheWrongKind", Expects({Arg::String, Arg::Number}, {Arg::Number}),
     [] { return Make(kName, 1.0, kName); },
     "Test: \"M\" ignored: expects (string, number[, number]), got (string, number, string)\n"},
    {"ExtraAfterOptional", Expects({Arg::String, Arg::Number}, {Arg::Number}),
     [] { return Make(kName, 1.0, 0.5, kName); }, ""},
    {"RequiredMissingBeforeOptional", Expects({Arg::String, Arg::Number}, {Arg::Number}), [] { return Make(kName); },
     "Test: \"M\" ignored: expects (string, number[, number]), got (string)\n"},
    {"OnlyOptional", Expects({}, {Arg::Number}), [] { return Make(); }, ""},
    {"OnlyOptionalOfTheWrongKind", Expects({}, {Arg::Number}), [] { return Make(kName); },
     "Test: \"M\" ignored: expects ([number]), got (string)\n"},
};

// Each case runs with the pools of PoolTest.
class ArgumentFitTest : public PoolTest, public testing::WithParamInterface<FitCase> {};

// A zero-argument call passes a null array, as the bus does for a message without boxes.
TEST_P(ArgumentFitTest, FitsOrPrintsOneLine) {
  const FitCase& c = GetParam();
  Boxes boxes = c.make();
  std::vector<AbstractPointerBase*> args;
  for (const auto& box : boxes) args.push_back(box.get());
  CaptureStdout();
  // clang-format off
  const bool fits = ArgumentsFit("Test", "M", c.expects, args.empty() ? nullptr : args.data(),
                                 static_cast<unsigned>(args.size()));
  // clang-format on
  EXPECT_EQ(GetCapturedStdout(), c.printed);
  // ArgumentsFit returns true exactly when it printed nothing.
  EXPECT_EQ(fits, std::string(c.printed).empty());
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Rule, ArgumentFitTest, testing::ValuesIn(kFitCases),
                         [](const testing::TestParamInfo<FitCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

class ArgumentReadTest : public PoolTest {};

// A box whose value was released, and a null array claiming one argument, both read as "(nothing)"
// and do not fit.
TEST_F(ArgumentReadTest, ABoxWithoutItsValueDoesNotFit) {
  Boxes boxes = Make(kName);
  boxes[0]->ReleaseValue();
  AbstractPointerBase* args[1] = {boxes[0].get()};
  CaptureStdout();
  EXPECT_FALSE(ArgumentsFit("Test", "M", Expects({Arg::String}), args, 1));
  // The array is null but the count is 1.
  EXPECT_FALSE(ArgumentsFit("Test", "M", Expects({Arg::String}), nullptr, 1));
  EXPECT_EQ(GetCapturedStdout(),
            "Test: \"M\" ignored: expects (string), got (nothing)\n"
            "Test: \"M\" ignored: expects (string), got (nothing)\n");
}

// ReportIgnoredMessage prints the same line with expects text given by the caller, for refusals
// that the kinds alone cannot describe.
TEST_F(ArgumentReadTest, ARefusalTheKindsCannotTellPrintsTheSameLine) {
  Boxes boxes = Make(640u);
  AbstractPointerBase* args[1] = {boxes[0].get()};
  CaptureStdout();
  ReportIgnoredMessage("Test", "M", "(Keyboard record)", args, 1);
  EXPECT_EQ(GetCapturedStdout(), "Test: \"M\" ignored: expects (Keyboard record), got (engine value)\n");
}

// A flag reads true from true or from any non-zero double, and false from false or 0.0.
TEST_F(ArgumentReadTest, ReadsGiveTheValuesAndFlagsFollowTheirSender) {
  Boxes boxes = Make(2.5, 7, kName, true, 0.0, 3.0, false);
  std::vector<AbstractPointerBase*> args;
  for (const auto& box : boxes) args.push_back(box.get());
  EXPECT_EQ(NumberArgument(args.data(), 0), 2.5);
  EXPECT_EQ(IntArgument(args.data(), 1), 7);
  EXPECT_EQ(StringArgument(args.data(), 2), kName);
  EXPECT_TRUE(FlagArgument(args.data(), 3));
  EXPECT_FALSE(FlagArgument(args.data(), 4));
  EXPECT_TRUE(FlagArgument(args.data(), 5)) << "any non-zero number is true";
  EXPECT_FALSE(FlagArgument(args.data(), 6));
}

// A table of listeners: two answer "Go" (in table order, the second noting every delivery), one "Stop".
std::vector<std::string> gCalls;

// Logs "go " and its first string argument.
void OnGo(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gCalls.push_back("go " + StringArgument(args, 0));
}
void OnGoAgain(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gCalls.push_back("again " + StringArgument(args, 0));
}
void OnStop(AbstractPointerBase**, unsigned count, AbstractPointerBase**, unsigned) {
  gCalls.push_back("stop " + std::to_string(count));
}
// The function that runs on each delivery to its row; it logs only the argument count.
void NoteDelivery(AbstractPointerBase**, unsigned count, AbstractPointerBase**, unsigned) {
  gCalls.push_back("delivered " + std::to_string(count));
}

// "Go" expects one string and "Stop" expects none. Both are constexpr, so they can name rows of
// constexpr tables.
constexpr Message<Expects({Arg::String})> kGo{"Go"};
constexpr Message<kNoArguments> kStop{"Stop"};

// clang-format off
constexpr auto kTable = MakeListenerTable("Test", {
    {kGo, &OnGo},
    {kStop, &OnStop},
    {kGo, &OnGoAgain, &NoteDelivery},
});
// clang-format on

// A second system answering "Go" with a table of its own.
constexpr auto kOtherSystem = MakeListenerTable("Other", {{kGo, &OnGo}});

// A system whose listener of "Go" reads none of its arguments.
void OnAnyGo(AbstractPointerBase**, unsigned count, AbstractPointerBase**, unsigned) {
  gCalls.push_back("any " + std::to_string(count));
}
// kReadsNoArguments marks the row as reading no arguments, so its listener is called whatever
// arguments "Go" carries.
constexpr auto kReadsNothing = MakeListenerTable("Lenient", {{kGo, &OnAnyGo, kReadsNoArguments}});

// Listeners of engine values: "Handle" reads an object handle; "Outer" reads one after sending
// "Handle" at once with whatever it carries itself.
constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::String})> kHandle{"Handle"};
constexpr Message<Expects({Arg::ValueOf<unsigned>})> kOuter{"Outer"};

// ValueArgument returns null when slot 0 does not hold a DataHandle<Database>. That case is logged
// as "handle refused".
void OnHandle(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const DataHandle<Database>* handle = ValueArgument<DataHandle<Database>, 0>(kHandle, args);
  if (handle == nullptr) return gCalls.push_back("handle refused");
  // A default-constructed handle has a null pData_ and logs "null".
  gCalls.push_back(std::string("handle ") + (handle->pData_ == nullptr ? "null" : "set") + " " +
                   StringArgument(args, 1));
}

// Sends "Handle" with an unsigned first and reads its own argument afterwards. The read must be
// checked against "Outer" even though a nested delivery ran in between.
void OnOuter(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  GetCoreServices().pMessageHandler->SendImmediate(kHandle.name, MakeAbstractPointer(7u), MakeAbstractPointer("x"));
  const unsigned* size = ValueArgument<unsigned, 0>(kOuter, args);
  gCalls.push_back(size == nullptr ? "outer refused" : "outer " + std::to_string(*size));
}

constexpr auto kValueListeners = MakeListenerTable("Test", {{kHandle, &OnHandle}, {kOuter, &OnOuter}});

// Each test starts with an empty log and a bus of its own.
class ListenerTableTest : public PoolTest {
 protected:
  ListenerTableTest() { gCalls.clear(); }
  MessageHandler bus_;
};

// Rows are registered in table order. The third row's delivery function logs "delivered 1" before
// OnGoAgain runs. After RemoveListenerTable, neither name has a listener and a send reaches
// nothing, so the log stays at 4 entries.
TEST_F(ListenerTableTest, RegistersInTableOrderAndRemovesEveryEntry) {
  AddListenerTable<kTable>(bus_);
  EXPECT_EQ(bus_.GetListenerCount("Go"), 2u);
  EXPECT_EQ(bus_.GetListenerCount("Stop"), 1u);
  bus_.SendImmediate("Go", MakeAbstractPointer("a"));
  bus_.SendImmediate("Stop", MakeAbstractPointer(1.0));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"go a", "delivered 1", "again a", "stop 1"}));
  RemoveListenerTable<kTable>(bus_);
  EXPECT_EQ(bus_.GetListenerCount("Go"), 0u);
  EXPECT_EQ(bus_.GetListenerCount("Stop"), 0u);
  bus_.SendImmediate("Go", MakeAbstractPointer("b"));
  EXPECT_EQ(gCalls.size(), 4u);
}

// kTable's two "Go" rows and kOtherSystem's row refuse a number and an empty message alike. Each
// delivery prints only the first refusal, and only NoteDelivery runs, once with 1 argument and
// once with 0.
TEST_F(ListenerTableTest, AMessageThatDoesNotFitReachesOnlyTheAlwaysFunctionAndPrintsOnce) {
  AddListenerTable<kTable>(bus_);
  AddListenerTable<kOtherSystem>(bus_);
  // Installing this bus as the core's bus is what limits each delivery to one printed refusal;
  // compare the test where every refusal prints.
  GetCoreServices().pMessageHandler = &bus_;
  CaptureStdout();
  bus_.SendImmediate("Go", MakeAbstractPointer(1.0));
  bus_.PostMessage("Go");
  bus_.ProcessMessages(-1);
  const std::string printed = GetCapturedStdout();
  // The core's pointer is cleared before any assertion can end the test, since bus_ dies with the
  // fixture.
  GetCoreServices().pMessageHandler = nullptr;
  // Three entries of two systems refuse each message: the first to refuse it prints its line.
  EXPECT_EQ(printed,
            "Test: \"Go\" ignored: expects (string), got (number)\n"
            "Test: \"Go\" ignored: expects (string), got ()\n");
  // Only the function that runs on every delivery was reached.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"delivered 1", "delivered 0"}));
}

// The number is refused by both kTable rows with a single printed line, yet NoteDelivery and the
// Lenient row still run. The string reaches all four functions in registration order.
TEST_F(ListenerTableTest, ARowThatReadsNoArgumentsIsReachedByEveryMessageOfItsName) {
  AddListenerTable<kTable>(bus_);
  AddListenerTable<kReadsNothing>(bus_);
  GetCoreServices().pMessageHandler = &bus_;
  CaptureStdout();
  bus_.SendImmediate("Go", MakeAbstractPointer(1.0));
  bus_.SendImmediate("Go", MakeAbstractPointer("a"));
  const std::string printed = GetCapturedStdout();
  GetCoreServices().pMessageHandler = nullptr;
  EXPECT_EQ(printed, "Test: \"Go\" ignored: expects (string), got (number)\n");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"delivered 1", "any 1", "go a", "delivered 1", "again a", "any 1"}));
}

// This bus is not installed in the core services, so each of the two refusing rows prints its own
// line.
TEST_F(ListenerTableTest, OutsideTheEnginesBusEveryRefusalPrints) {
  // A bus the core does not know (a system's own tests) has no delivery serial to go by.
  AddListenerTable<kTable>(bus_);
  CaptureStdout();
  bus_.SendImmediate("Go");
  EXPECT_EQ(GetCapturedStdout(),
            "Test: \"Go\" ignored: expects (string), got ()\n"
            "Test: \"Go\" ignored: expects (string), got ()\n");
}

// Each value fits the kind "engine value", so OnHandle is called every time. ValueArgument accepts
// only DataHandle<Database>. For the unsigned and the DataHandle<double> it prints a line naming
// the expected type and returns null.
TEST_F(ListenerTableTest, AnEngineValueOfAnotherTypeIsRefusedWithTheChecksLine) {
  AddListenerTable<kValueListeners>(bus_);
  GetCoreServices().pMessageHandler = &bus_;
  CaptureStdout();
  bus_.SendImmediate("Handle", MakeAbstractPointer(DataHandle<Database>()), MakeAbstractPointer("a"));
  bus_.SendImmediate("Handle", MakeAbstractPointer(640u), MakeAbstractPointer("b"));
  bus_.SendImmediate("Handle", MakeAbstractPointer(DataHandle<double>()), MakeAbstractPointer("c"));
  const std::string printed = GetCapturedStdout();
  GetCoreServices().pMessageHandler = nullptr;
  EXPECT_EQ(printed,
            "Test: \"Handle\" ignored: expects (DataHandle<Database>, string), got (engine value, string)\n"
            "Test: \"Handle\" ignored: expects (DataHandle<Database>, string), got (engine value, string)\n");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"handle null a", "handle refused", "handle refused"}));
}

// With 3.5f, the nested "Handle" is refused first, and then "Outer" refuses its own float as an
// unsigned int. With 9u only the nested send is refused, and "outer 9" shows that the read was
// checked against "Outer".
TEST_F(ListenerTableTest, AValueReadAfterANestedDeliveryIsCheckedForItsOwnMessage) {
  AddListenerTable<kValueListeners>(bus_);
  GetCoreServices().pMessageHandler = &bus_;
  CaptureStdout();
  bus_.SendImmediate("Outer", MakeAbstractPointer(3.5f));
  bus_.SendImmediate("Outer", MakeAbstractPointer(9u));
  const std::string printed = GetCapturedStdout();
  GetCoreServices().pMessageHandler = nullptr;
  EXPECT_EQ(printed,
            "Test: \"Handle\" ignored: expects (DataHandle<Database>, string), got (engine value, string)\n"
            "Test: \"Outer\" ignored: expects (unsigned int), got (engine value)\n"
            "Test: \"Handle\" ignored: expects (DataHandle<Database>, string), got (engine value, string)\n");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"handle refused", "outer refused", "handle refused", "outer 9"}));
}

using ValueArgumentDeathTest = ListenerTableTest;

// Outside a listener table, a value of the read type is still returned. A value of another type
// ends the process.
TEST_F(ValueArgumentDeathTest, AWrongValueOutsideAListenerTableIsAProgrammingError) {
  Boxes boxes = Make(640u);
  AbstractPointerBase* args[1] = {boxes[0].get()};
  EXPECT_EQ(*(ValueArgument<unsigned, 0>(kOuter, args)), 640u) << "a value of the read type needs no table";
  EXPECT_EXIT(
      {
        dup2(2, 1);
        static_cast<void>(ValueArgument<DataHandle<Database>, 0>(kHandle, args));
      },
      testing::ExitedWithCode(1), "DETAILS: Engine values are read inside a listener table's function");
}

}  // namespace
