// The message bus: listeners by message name and one FIFO queue of posted messages.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "Core/AbstractPointer.h"
#include "Core/MessageData.h"
#include "Core/MessageKinds.h"
#include "Core/MessageListener.h"
#include "Core/MessageValues.h"
#include "Core/PostTally.h"
#include "Core/Tables/NameTable.h"
#include "Core/Tables/ShortStringHash.h"

// Most messages one ProcessMessages(-1) delivers; a chain that keeps posting itself waits for the
// next frame beyond this instead of hanging the frame; what listeners post once the pass has no
// deliveries left for it is dropped (ProcessMessages), so the queue cannot grow from frame to frame.
constexpr unsigned kMaxDeliveriesPerProcess = 100000;
// Most messages posted by scripts that may wait in the queue at once; beyond it what scripts post
// is refused, so a flood from a script's Update or listeners leaves every pass at least half its
// deliveries for the engine's own posts, and anything posted later waits behind at most this.
constexpr unsigned kMaxQueuedScriptPosts = kMaxDeliveriesPerProcess / 2;
// Room beyond that for scripts' posts of the messages declared Posting::KeptAlways: a script's
// flood of other messages never takes it; only a flood of those messages themselves can.
constexpr unsigned kMaxQueuedScriptRequests = 1000;

// Asked before each listener of a guarded delivery: once it no longer holds, the listeners left
// are not called (an announced object that an earlier listener destroyed, say).
class DeliveryGuard {
 public:
  virtual bool Holds() const = 0;

 protected:
  ~DeliveryGuard() = default;
};

// Main thread only. Listeners of a name run in registration order; a listener may post, send at
// once, add and remove listeners (itself included) while it runs, but not process the queue.
// Posts are delivered in posting order, except that a listener's post beyond a pass's cap is
// dropped (ProcessMessages) and a script's post beyond its ceiling is refused (ScriptPosts).
// A delivery calls the listeners registered when it began: one added meanwhile runs from the next
// delivery of its name on, so a listener that registers again for its own message cannot make
// the delivery endless.
class MessageHandler {
 public:
  MessageHandler() = default;
  MessageHandler(const MessageHandler&) = delete;
  MessageHandler& operator=(const MessageHandler&) = delete;
  // Destroys every listener and every queued message (undelivered) back into their pools.
  ~MessageHandler();

  // While one lives, every post counts as a script's, also one an engine listener makes inside a
  // script's immediate send: it is refused once kMaxQueuedScriptPosts of scripts' posts wait
  // (kMaxQueuedScriptPosts + kMaxQueuedScriptRequests for a message kept always), and never
  // dropped by a pass's cap. The scripting system holds one around every Send and SendImmediate.
  class ScriptPosts {
   public:
    explicit ScriptPosts(MessageHandler& bus) : bus_(bus) { ++bus_.uScriptPostScopes_; }
    ~ScriptPosts() { --bus_.uScriptPostScopes_; }
    ScriptPosts(const ScriptPosts&) = delete;
    ScriptPosts& operator=(const ScriptPosts&) = delete;

   private:
    MessageHandler& bus_;
  };

  // Whether posts of `message` are kept always: a typed call or a listener table has named a
  // declaration of it marked Posting::KeptAlways. Such a post is never dropped by a pass's cap nor
  // refused for the room scripts' other posts take, also when it is posted by name.
  bool IsKeptAlways(const std::string& message) const {
    const unsigned id = FindChannelId(message);
    return id != kNoChannel && vKept_[id];
  }

  // Registers `function` for `message` (an empty name is a valid key).
  void AddListener(const std::string& message, ListenerFunction function, std::string ownerId = "");
  // Registers `function` for a declared message, with the empty owner id of engine code, and takes
  // the declaration's `posting`: a message declared KeptAlways is kept always from now on (a
  // listener table's row; AddListenerTable).
  void AddListener(const char* message, Posting posting, ListenerFunction function);

  // Registers `function` with two data boxes it receives on every call (the scripting system's
  // state and function name). An empty message name fails "Cannot have blank message".
  template <class D0, class D1>
  void AddListener(const std::string& message, ListenerFunction function, AbstractPointer<D0> data0,
                   AbstractPointer<D1> data1, std::string ownerId);

  // Removes every registration of `function` under `message` whose owner id matches (an empty
  // ownerId matches every owner). Safe from inside a delivery, also for the running listener.
  void RemoveListener(const std::string& message, ListenerFunction function, std::string ownerId = "");

  // Queues a declared message with its values, boxed by their kinds; it is delivered by the next
  // ProcessMessages. Values that do not fit the declaration (ValuesFor: a wrong count or kind, an
  // engine value of another type than the declared one) do not compile.
  template <ArgumentList Kinds, class... Vs>
  void PostMessage(const Message<Kinds>& message, const Vs&... values) requires ValuesFor<Kinds, Vs...> {
    Enqueue(MakeMessage(DeclaredChannelId(message.name, message.posting), message_values_detail::Box(values)...));
  }
  // Queues a message named at run time (by a script, a menu file) with 0 to 5 boxes, unchecked
  // here: the listeners check what arrives. A name nothing has listened for is not kept by the
  // bus: the message carries it, and its delivery finds the listeners registered by then.
  template <class... Ts>
  void PostMessage(const std::string& name, AbstractPointer<Ts>... args);

  // Delivers a declared message with its values to every listener at once, inside this call.
  // Values that do not fit the declaration (engine values included), or more than four, do not
  // compile.
  template <ArgumentList Kinds, class... Vs>
  void SendImmediate(const Message<Kinds>& message, const Vs&... values) requires ValuesSentAtOnceFor<Kinds, Vs...> {
    Dispatch(MakeMessage(DeclaredChannelId(message.name, message.posting), message_values_detail::Box(values)...));
  }
  // The same, stopping before the next listener once `guard` no longer holds.
  template <ArgumentList Kinds, class... Vs>
  void SendImmediateWhile(const DeliveryGuard& guard, const Message<Kinds>& message,
                          const Vs&... values) requires ValuesSentAtOnceFor<Kinds, Vs...> {
    Dispatch(MakeMessage(DeclaredChannelId(message.name, message.posting), message_values_detail::Box(values)...),
             &guard);
  }
  // Delivers a message named at run time with 0 to 4 boxes at once, unchecked. A name nothing has
  // listened for reaches nobody and is not kept.
  template <class... Ts>
  void SendImmediate(const std::string& name, AbstractPointer<Ts>... args);
  // The same, stopping before the next listener once `guard` no longer holds.
  template <class... Ts>
  void SendImmediateWhile(const DeliveryGuard& guard, const std::string& name, AbstractPointer<Ts>... args);

  // Delivers up to `count` queued messages (-1: until the queue is empty, posts made meanwhile
  // included, at most kMaxDeliveriesPerProcess); 0 and other negative counts deliver nothing.
  // During a -1 pass, an engine listener's post (also one inside an immediate delivery) is dropped
  // while the queue holds as many messages besides scripts' as the pass has deliveries left, the
  // one under way counted, unless its message is kept always: the pass leaves at most one of those
  // posts waiting besides the scripts' (kMaxQueuedScriptPosts at most), so a message posted outside
  // a pass (input, the engine), which is never dropped, is delivered by the next pass however much
  // listeners post. A pass that leaves messages waiting prints one line; one that dropped posts
  // prints one more, and one more for the scripts' posts refused since the last pass, each with
  // the count and the first few names with their counts. Calling it from a listener is a
  // programming error.
  void ProcessMessages(int count);

  // Number of live registrations for `message`.
  unsigned GetListenerCount(const std::string& message) const;

  // Every message name with at least one live registration, in the order the bus first kept the
  // names. Changes nothing: for tests and tools that must reach every listener.
  std::vector<std::string> GetListenedMessages() const;

  // Number of message names the bus keeps: those listened for or named by a declaration, ever.
  std::size_t GetNameCount() const { return dqChannels_.size(); }

  // Number of messages waiting in the queue.
  std::size_t GetQueuedCount() const { return lstMessages_.size(); }
  // Number of them that scripts posted.
  std::size_t GetQueuedScriptPosts() const { return uQueuedScriptPosts_; }

  // Every message gets a serial when it is posted or sent, in that order. The serial of the
  // newest message so far (0 before the first): anything posted or sent later has a larger one.
  std::uint64_t GetLastSerial() const { return uLastSerial_; }
  // The serial of the message whose listeners are running (the innermost one while deliveries
  // nest), 0 outside a delivery. A listener compares it with GetLastSerial() taken earlier to
  // tell a message queued before that moment from one made after it.
  std::uint64_t GetDeliveringSerial() const { return uDeliveringSerial_; }

 private:
  // Delivers one message at once and destroys it; with a guard, the listeners after the one
  // that made it fail are not called.
  void Dispatch(MessageData* message, const DeliveryGuard* guard = nullptr);

  // The listeners of one message name, at the index of the name's id. A name gets its id the
  // first time it is listened for or named by a declaration; messages carry the id, so delivery
  // never looks a name up again. Names only posted or sent by text get none: a script that makes
  // up a name for every post would otherwise grow the table for the whole session.
  using Channel = std::list<MessageListener*>;
  // The id of a name that has no channel.
  static constexpr unsigned kNoChannel = ~0u;

  // The id of `message`, making its channel on first use.
  unsigned ChannelId(const std::string& message);
  // The id of `message`, kNoChannel when it has no channel; makes none.
  unsigned FindChannelId(const std::string& message) const {
    const NameTable::Place place = cNames_.Find(message, HashShortString(message));
    return place.position == NameTable::kNone ? kNoChannel : place.position;
  }
  // The channel a message is delivered to; null when its name has none.
  Channel* ChannelFor(const MessageData& message);
  // The name a message was posted or sent under.
  const std::string& NameOf(const MessageData& message) const;
  // A message posted under a name given at run time: its channel's id, or, without one, the name
  // kept with it (a listener may come before it is delivered).
  template <class... Ts>
  MessageData* MakePostedMessage(const std::string& name, AbstractPointer<Ts>&&... args);
  // The id of a declared message's name, marked kept always from now on when `posting` says so.
  unsigned DeclaredChannelId(const char* message, Posting posting);
  template <class... Ts>
  MessageData* MakeMessage(unsigned nameId, AbstractPointer<Ts>&&... args);
  // Appends a posted message to the queue, or drops it beyond the running pass's cap.
  void Enqueue(MessageData* message);
  // Enqueue for a script's post and for an engine listener's post once the pass may be full.
  void EnqueueChecked(MessageData* message);
  // Whether the running capped pass has no delivery left for an engine listener's post.
  bool PassIsFull() const {
    return bCappedPass_ && lstMessages_.size() - uQueuedScriptPosts_ >= kMaxDeliveriesPerProcess - uPassDelivered_;
  }
  // Destroys a post Enqueue refused and counts it for its line.
  void Drop(MessageData* message, PostTally& tally);
  // Prints the lines of a capped pass that left messages, dropped or refused posts.
  void ReportPass();
  // Takes the front message off the queue and delivers it.
  void DeliverFront();
  // ProcessMessages(-1): one capped pass.
  void DeliverCappedPass();
  void Deliver(MessageData* message, const DeliveryGuard* guard);
  void EraseRemovedListeners();
  void Append(const std::string& message, MessageListener* listener);

  NameTable cNames_{16};                  // message name -> channel id
  std::deque<Channel> dqChannels_;        // by id; a deque keeps references valid as channels are added
  std::vector<bool> vKept_;               // by id: declared Posting::KeptAlways
  std::deque<MessageData*> lstMessages_;  // FIFO; a deque spares a heap node per message
  unsigned uDeliveryDepth_ = 0;           // nested deliveries under way
  std::uint64_t uLastSerial_ = 0;         // serial of the newest message made
  std::uint64_t uDeliveringSerial_ = 0;   // serial of the message being delivered
  bool bRemovalsPending_ = false;         // listeners marked removed during a delivery
  bool bCappedPass_ = false;              // a ProcessMessages(-1) pass is under way
  unsigned uPassDelivered_ = 0;           // deliveries that pass has finished
  PostTally cPassDrops_;                  // engine listeners' posts that pass has dropped
  PostTally cScriptRefusals_;             // scripts' posts refused since the last capped pass
  unsigned uScriptPostScopes_ = 0;        // ScriptPosts alive
  std::size_t uQueuedScriptPosts_ = 0;    // queued messages that scripts posted
};

inline unsigned MessageHandler::ChannelId(const std::string& message) {
  const unsigned id = cNames_.Intern(message, HashShortString(message));
  if (id == dqChannels_.size()) {
    dqChannels_.emplace_back();
    vKept_.push_back(false);
  }
  return id;
}

inline unsigned MessageHandler::DeclaredChannelId(const char* message, Posting posting) {
  const unsigned id = ChannelId(message);
  if (posting == Posting::KeptAlways) vKept_[id] = true;
  return id;
}

template <class... Ts>
MessageData* MessageHandler::MakeMessage(unsigned nameId, AbstractPointer<Ts>&&... args) {
  static_assert(sizeof...(Ts) <= kMaxMessageArguments, "too many message arguments");
  AbstractPointerBase* boxes[sizeof...(Ts) + 1] = {PoolBox(std::move(args))..., nullptr};
  MessageData* message = MemoryManager::Construct<MessageData>();
  message->Set(nameId, boxes, sizeof...(Ts));
  message->uSerial_ = ++uLastSerial_;
  return message;
}

template <class... Ts>
MessageData* MessageHandler::MakePostedMessage(const std::string& name, AbstractPointer<Ts>&&... args) {
  const unsigned id = FindChannelId(name);
  MessageData* message = MakeMessage(id, std::move(args)...);
  if (id == kNoChannel) message->KeepName(name);
  return message;
}

inline void MessageHandler::Enqueue(MessageData* message) {
  // An engine listener's post is taken while the queue holds fewer messages besides the scripts'
  // than the pass has deliveries left, the one under way counted: the pass then leaves at most one
  // of those posts for the next frame (a chain that posts itself once goes on there), where a
  // listener that posts twice for each message it gets would otherwise double the wait in front
  // of everything posted later, every frame. Scripts' posts have a ceiling of their own instead.
  if (uScriptPostScopes_ > 0 || PassIsFull()) {
    EnqueueChecked(message);
    return;
  }
  lstMessages_.push_back(message);
}

template <class... Ts>
void MessageHandler::PostMessage(const std::string& name, AbstractPointer<Ts>... args) {
  static_assert(sizeof...(Ts) <= 5, "a posted message carries at most five arguments");
  Enqueue(MakePostedMessage(name, std::move(args)...));
}

template <class... Ts>
void MessageHandler::SendImmediate(const std::string& name, AbstractPointer<Ts>... args) {
  static_assert(sizeof...(Ts) <= 4, "a message sent at once carries at most four arguments");
  Dispatch(MakeMessage(FindChannelId(name), std::move(args)...));
}

template <class... Ts>
void MessageHandler::SendImmediateWhile(const DeliveryGuard& guard, const std::string& name,
                                        AbstractPointer<Ts>... args) {
  static_assert(sizeof...(Ts) <= 4, "a message sent at once carries at most four arguments");
  Dispatch(MakeMessage(FindChannelId(name), std::move(args)...), &guard);
}

template <class D0, class D1>
void MessageHandler::AddListener(const std::string& message, ListenerFunction function, AbstractPointer<D0> data0,
                                 AbstractPointer<D1> data1, std::string ownerId) {
  auto** data = static_cast<AbstractPointerBase**>(AllocateMemory(2 * sizeof(AbstractPointerBase*)));
  data[0] = PoolBox(std::move(data0));
  data[1] = PoolBox(std::move(data1));
  MessageListener* listener = MemoryManager::Construct<MessageListener>();
  listener->Set(function, data, 2, message, std::move(ownerId));
  Append(message, listener);
}
