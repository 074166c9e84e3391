// Typed posts and sends of declared messages: what does not fit the declaration (an engine value of another
// type included) does not compile, and what fits arrives boxed as its declared kind.
#include "Core/MessageValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/AIMessages.h"
#include "Core/CoreMessages.h"
#include "Core/DataHandle.h"
#include "Core/Database.h"
#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"
#include "Input/InputMessages.h"
#include "Input/Keyboard.h"
#include "Input/Mouse.h"
#include "Input/XboxControllerHub.h"
#include "Physics/PhysicsMessages.h"
#include "Support/Pools.h"

namespace {

constexpr Message<Expects({Arg::String, Arg::Flag}, {Arg::Number})> kPlay{"Play"};
constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::Int, Arg::Number, Arg::Number, Arg::Number})> kFive{
    "Five"};
constexpr Message<kNoArguments> kBare{"Bare"};

// Whether engine code can post or send values of types Vs as message M: the check is the
// constraint of the bus's typed calls, so a call that does not fit is no call at all.
template <const auto& M, class... Vs>
concept Postable = requires(MessageHandler& bus, const Vs&... values) {
  bus.PostMessage(M, values...);
};
template <const auto& M, class... Vs>
concept Sendable = requires(MessageHandler& bus, const Vs&... values) {
  bus.SendImmediate(M, values...);
};
template <const auto& M, class... Vs>
concept SendableWhile = requires(MessageHandler& bus, const DeliveryGuard& guard, const Vs&... values) {
  bus.SendImmediateWhile(guard, M, values...);
};

// Every argument of its declared kind, text in any of its forms, the optional one or not.
static_assert(Postable<kPlay, std::string, bool>);
static_assert(Postable<kPlay, const char*, bool, double>);
static_assert(Postable<kPlay, char[6], bool>, "a string literal");
static_assert(Postable<kFive, DataHandle<Database>, int, double, double, double>);
static_assert(Postable<kBare>);
// A wrong count.
static_assert(!Postable<kPlay, std::string>, "a required argument missing");
static_assert(!Postable<kPlay, std::string, bool, double, double>, "one past the declared ones");
static_assert(!Postable<kBare, double>);
// A wrong kind at any position, the near misses included.
static_assert(!Postable<kPlay, double, bool>, "a number where a string belongs");
static_assert(!Postable<kPlay, std::string, double>, "a number where a flag belongs");
static_assert(!Postable<kPlay, std::string, bool, float>, "a float is an engine value, not a number");
static_assert(!Postable<kPlay, std::string, bool, int>, "an int is not a number");
static_assert(!Postable<kFive, DataHandle<Database>, unsigned, double, double, double>, "an unsigned is not an int");
static_assert(!Postable<kFive, double, int, double, double, double>, "a number is not an engine value");
static_assert(!Postable<kFive, std::string, int, double, double, double>, "a string is not an engine value");
static_assert(!Postable<kFive, bool, int, double, double, double>, "a bool is a flag, not an engine value");
static_assert(!Postable<kFive, AbstractPointer<unsigned>, int, double, double, double>, "a box is not a value");
// An engine value of another type than the declared one, however close.
static_assert(!Postable<kFive, unsigned, int, double, double, double>, "an unsigned is not an object handle");
static_assert(!Postable<kFive, DataHandle<double>, int, double, double, double>, "a handle to another type");
static_assert(!Postable<kFive, Database*, int, double, double, double>, "a raw object pointer");
static_assert(!Postable<kFive, float, int, double, double, double>);
// Sent at once: the same check, and at most four values.
static_assert(Sendable<kPlay, std::string, bool, double>);
static_assert(!Sendable<kPlay, std::string, int>);
static_assert(!Sendable<kFive, DataHandle<Database>, int, double, double, double>);
static_assert(SendableWhile<kPlay, const char*, bool>);
static_assert(!SendableWhile<kPlay, const char*, double>, "a guarded send checks the kinds too");
static_assert(!SendableWhile<kPlay, std::string>, "and the count");
static_assert(!SendableWhile<kFive, DataHandle<Database>, int, double, double, double>);

// Only a value's own type is declared as an engine value: the kinds' types have kinds of their own.
template <class T>
concept DeclarableValue = requires {
  Arg::ValueOf<T>;
};
static_assert(DeclarableValue<unsigned> && DeclarableValue<DataHandle<Database>> && DeclarableValue<float>);
static_assert(!DeclarableValue<double> && !DeclarableValue<int> && !DeclarableValue<bool>);
static_assert(!DeclarableValue<std::string> && !DeclarableValue<const char*>);
static_assert(!DeclarableValue<const unsigned> && !DeclarableValue<unsigned&>, "the plain type is declared");

// Every engine value the engine declares is sent only as its own type, by every typed call.
template <const auto& M, class Right, class Wrong, class... Rest>
concept TakesOnly =
    Postable<M, Right, Rest...> && !Postable<M, Wrong, Rest...> && Sendable<M, Right, Rest...> &&
    !Sendable<M, Wrong, Rest...> && SendableWhile<M, Right, Rest...> && !SendableWhile<M, Wrong, Rest...>;
using Handle = DataHandle<Database>;
static_assert(TakesOnly<msg::msgLevelObjectCreated, Handle, Database*, std::string, std::string>);
static_assert(TakesOnly<msg::msgObjectCreated, Handle, DataHandle<int>, std::string, std::string>);
static_assert(TakesOnly<msg::SetClientWindow, unsigned, std::size_t, unsigned>);
static_assert(!Postable<msg::SetClientWindow, unsigned, float>, "the second size is checked as well");
static_assert(TakesOnly<msg::msgSetBodyVelocity, Handle, unsigned, double, double, double>);
static_assert(TakesOnly<msg::msgSetBodyVelocityXZ, Handle, Keyboard, double, double>);
static_assert(TakesOnly<msg::msgAddImpulse, Handle, DataHandle<double>, double, double, double>);
// Five values are posted only.
static_assert(Postable<msg::msgSetBodyRotation, Handle, double, double, double, double>);
static_assert(!Postable<msg::msgSetBodyRotation, Database*, double, double, double, double>);
static_assert(TakesOnly<msg::AddForceToBody, Handle, Mouse, double, double, double>);
static_assert(TakesOnly<msg::AddRelativeForceToBody, Handle, unsigned, double, double, double>);
static_assert(TakesOnly<msg::SetBodySpeed, Handle, DataHandle<Database*>, double>);
static_assert(TakesOnly<msg::Keyboard, Keyboard, Mouse>);
static_assert(TakesOnly<msg::Mouse, Mouse, Keyboard>);
static_assert(TakesOnly<msg::XboxController, XboxControllerHub, XboxPad>);

// A listener reads an engine value only as the type its message declares at that position.
template <class T, unsigned I, const auto& M>
concept ReadableAs = requires(AbstractPointerBase** args) {
  ValueArgument<T, I>(M, args);
};
static_assert(ReadableAs<Handle, 0, kFive>);
static_assert(!ReadableAs<unsigned, 0, kFive>, "another engine type");
static_assert(!ReadableAs<Handle, 1, kFive>, "a position of another kind");
static_assert(!ReadableAs<Handle, 5, kFive>, "a position past the declared ones");
static_assert(ReadableAs<unsigned, 0, msg::SetClientWindow> && ReadableAs<unsigned, 1, msg::SetClientWindow>);
static_assert(!ReadableAs<int, 1, msg::SetClientWindow>);
static_assert(ReadableAs<Handle, 0, msg::msgSetBodyRotation> && !ReadableAs<Database, 0, msg::msgSetBodyRotation>);
static_assert(ReadableAs<Handle, 0, msg::msgLevelObjectCreated> && !ReadableAs<Handle, 1, msg::msgObjectCreated>);

// How each argument of a delivery arrived: its type code and its value as text.
std::vector<std::string> gArrived;

void RecordsArguments(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  gArrived.push_back(std::to_string(count) + " arguments");
  for (unsigned i = 0; i < count; ++i) {
    std::string value;
    switch (args[i]->GetType()) {
      case ARG_DOUBLE: value = std::to_string(NumberArgument(args, i)); break;
      case ARG_INT: value = std::to_string(IntArgument(args, i)); break;
      case ARG_STRING: value = StringArgument(args, i); break;
      default: value = FlagArgument(args, i) ? "true" : "false"; break;
    }
    gArrived.push_back(std::to_string(args[i]->GetType()) + " " + value);
  }
}

class MessageValuesTest : public PoolTest {
 protected:
  MessageValuesTest() {
    gArrived.clear();
    bus_.AddListener(kPlay.name, &RecordsArguments);
  }
  MessageHandler bus_;
};

TEST_F(MessageValuesTest, TypedCallsBoxEachValueAsItsDeclaredKind) {
  const std::string sound = "Tick";
  bus_.PostMessage(kPlay, sound, true, 0.5);
  bus_.PostMessage(kPlay, "Tock", false);
  bus_.ProcessMessages(-1);
  bus_.SendImmediate(kPlay, "At once", true);
  EXPECT_EQ(gArrived, (std::vector<std::string>{"3 arguments", "2 Tick", "7 true", "0 0.500000",  //
                                                "2 arguments", "2 Tock", "7 false",               //
                                                "2 arguments", "2 At once", "7 true"}));
}

struct Never final : DeliveryGuard {
  bool Holds() const override { return false; }
};

TEST_F(MessageValuesTest, AGuardedTypedSendStopsLikeAnyOther) {
  bus_.SendImmediateWhile(Never(), kPlay, "Guarded", true);
  EXPECT_TRUE(gArrived.empty()) << "the guard fails before the first listener";
}

}  // namespace
