// The message bus: registration, removal, queued and immediate delivery.
#include "Core/MessageHandler.h"

#include <cstdio>
#include <iterator>

#include "Core/Assert.h"
#include "Core/Print.h"

// Frees every listener, including any still marked removed, and each message still queued, without
// delivering it.
MessageHandler::~MessageHandler() {
  for (Channel& channel : dqChannels_) {
    for (MessageListener* listener : channel) MemoryManager::Free(listener);
  }
  for (MessageData* message : lstMessages_) MemoryManager::Free(message);
}

// ChannelId makes the channel on the name's first use; appending at the end keeps registration
// order.
void MessageHandler::Append(const std::string& message, MessageListener* listener) {
  dqChannels_[ChannelId(message)].push_back(listener);
}

// Nothing checks for an earlier identical registration: registering the same function twice adds a
// second entry, and each entry is called.
void MessageHandler::AddListener(const std::string& message, ListenerFunction function, std::string ownerId) {
  MessageListener* listener = MemoryManager::Construct<MessageListener>();
  listener->Set(function, nullptr, 0, message, std::move(ownerId));
  Append(message, listener);
}

void MessageHandler::AddListener(const char* message, Posting posting, ListenerFunction function) {
  // Taken first so the KeptAlways mark is set; the overload called next finds the same channel.
  DeclaredChannelId(message, posting);
  AddListener(message, function);
}

void MessageHandler::RemoveListener(const std::string& message, ListenerFunction function, std::string ownerId) {
  const unsigned id = FindChannelId(message);
  // A name with no channel has never been listened for, so there is nothing to remove.
  if (id == kNoChannel) return;
  Channel& listeners = dqChannels_[id];
  for (auto it = listeners.begin(); it != listeners.end();) {
    MessageListener* listener = *it;
    // Entries already marked removed are passed over so they are not counted or marked twice.
    if (listener->bRemoved_ || !listener->Matches(function, ownerId)) {
      ++it;
    } else if (uDeliveryDepth_ > 0) {
      // A walk may stand on this entry: unlink it only once every delivery has returned.
      listener->bRemoved_ = true;
      bRemovalsPending_ = true;
      ++it;
    } else {
      MemoryManager::Free(listener);
      it = listeners.erase(it);
    }
  }
}

unsigned MessageHandler::GetListenerCount(const std::string& message) const {
  const unsigned id = FindChannelId(message);
  if (id == kNoChannel) return 0;
  unsigned count = 0;
  // Marked entries stay linked until the outermost delivery ends, so they are left out of the
  // count here.
  for (const MessageListener* listener : dqChannels_[id]) count += listener->bRemoved_ ? 0 : 1;
  return count;
}

std::vector<std::string> MessageHandler::GetListenedMessages() const {
  std::vector<std::string> names;
  for (unsigned id = 0; id < dqChannels_.size(); ++id) {
    for (const MessageListener* listener : dqChannels_[id]) {
      if (listener->bRemoved_) continue;
      // Ids follow the order names were interned; the break lists each name once, however many
      // live listeners it has.
      names.push_back(cNames_.NameAt(id));
      break;
    }
  }
  return names;
}

MessageHandler::Channel* MessageHandler::ChannelFor(const MessageData& message) {
  unsigned id = message.GetNameId();
  // A post under an unknown name kept its name: it is looked up again now, because a listener may
  // have registered since it was posted.
  if (id == kNoChannel && message.GetKeptName() != nullptr) id = FindChannelId(*message.GetKeptName());
  return id == kNoChannel ? nullptr : &dqChannels_[id];
}

const std::string& MessageHandler::NameOf(const MessageData& message) const {
  const std::string* kept = message.GetKeptName();
  // A message with a kept name has the id kNoChannel, so the kept name must be read first.
  return kept != nullptr ? *kept : cNames_.NameAt(message.GetNameId());
}

void MessageHandler::Deliver(MessageData* message, const DeliveryGuard* guard) {
  // Channels never move, and nothing is unlinked during a walk, so the walk stays valid while
  // listeners add or remove registrations. It ends at the listener that was last when it began:
  // registrations appended meanwhile wait for the next delivery.
  Channel* channel = ChannelFor(*message);
  if (channel == nullptr || channel->empty()) return;
  Channel& listeners = *channel;
  // Fixed before any call, so entries appended by the listeners lie past the end of this walk.
  const auto last = std::prev(listeners.end());
  ++uDeliveryDepth_;
  // Saved and restored so a nested immediate send reports its own serial and the outer one comes
  // back afterwards.
  const std::uint64_t outerSerial = uDeliveringSerial_;
  uDeliveringSerial_ = message->uSerial_;
  for (auto it = listeners.begin();; ++it) {
    // Checked before every listener, including the first.
    if (guard != nullptr && !guard->Holds()) break;
    if (!(*it)->bRemoved_) (*it)->Call(message->GetArgs(), message->GetArgCount());
    if (it == last) break;
  }
  uDeliveringSerial_ = outerSerial;
  --uDeliveryDepth_;
  // Only the outermost delivery erases. For example, if A's listener sends B at once and B's
  // listener removes an entry, depth is 2 there, 1 when B returns, and the erase runs when A
  // returns.
  if (uDeliveryDepth_ == 0 && bRemovalsPending_) EraseRemovedListeners();
}

void MessageHandler::EraseRemovedListeners() {
  bRemovalsPending_ = false;
  for (Channel& channel : dqChannels_) {
    for (auto it = channel.begin(); it != channel.end();) {
      if ((*it)->bRemoved_) {
        MemoryManager::Free(*it);
        it = channel.erase(it);
      } else {
        ++it;
      }
    }
  }
}

void MessageHandler::Dispatch(MessageData* message, const DeliveryGuard* guard) {
  Deliver(message, guard);
  // The message is freed whether or not any listener heard it.
  MemoryManager::Free(message);
}

void MessageHandler::EnqueueChecked(MessageData* message) {
  // A name with no channel has never been named by a declaration, so it is not kept always.
  const bool kept = message->GetNameId() != kNoChannel && vKept_[message->GetNameId()];
  if (uScriptPostScopes_ > 0) {
    // For example, 50000 queued script posts refuse a further one, unless its message is kept
    // always, which raises the limit to 51000.
    const std::size_t ceiling = kMaxQueuedScriptPosts + (kept ? kMaxQueuedScriptRequests : 0u);
    if (uQueuedScriptPosts_ >= ceiling) {
      Drop(message, cScriptRefusals_);
      return;
    }
    // Marked so DeliverFront can give its room back.
    message->bFromScript_ = true;
    ++uQueuedScriptPosts_;
  } else if (!kept && PassIsFull()) {
    Drop(message, cPassDrops_);
    return;
  }
  lstMessages_.push_back(message);
}

void MessageHandler::Drop(MessageData* message, PostTally& tally) {
  // Counted by name before the message is freed, because NameOf reads it.
  tally.Add(NameOf(*message));
  MemoryManager::Free(message);
}

void MessageHandler::DeliverFront() {
  // Off the queue before delivery, so nothing a listener does can reach it again.
  MessageData* message = lstMessages_.front();
  lstMessages_.pop_front();
  // Room is returned before delivery, so its listeners' posts can take it.
  if (message->bFromScript_) --uQueuedScriptPosts_;
  Dispatch(message);
}

void MessageHandler::DeliverCappedPass() {
  // Turns on PassIsFull for the posts listeners make during this pass.
  bCappedPass_ = true;
  uPassDelivered_ = 0;
  // Drops are counted per pass; script refusals are counted until a pass reports them.
  cPassDrops_.Clear();
  // Posts made during the pass join the queue and are delivered in it until the cap is reached.
  while (!lstMessages_.empty() && uPassDelivered_ < kMaxDeliveriesPerProcess) {
    DeliverFront();
    ++uPassDelivered_;
  }
  bCappedPass_ = false;
  ReportPass();
}

void MessageHandler::ReportPass() {
  if (!lstMessages_.empty()) {
    Print(PrintArea::MessageHandler, "%u messages delivered in one pass; \"%s\" and %zu more wait for the next frame\n",
          uPassDelivered_, NameOf(*lstMessages_.front()).c_str(), lstMessages_.size() - 1);
  }
  if (cPassDrops_.Total() > 0) {
    Print(PrintArea::MessageHandler,
          "%llu messages posted by listeners dropped in one pass (%s): the pass had no deliveries left for them\n",
          static_cast<unsigned long long>(cPassDrops_.Total()), cPassDrops_.Describe().c_str());
  }
  if (cScriptRefusals_.Total() > 0) {
    Print(PrintArea::MessageHandler,
          "%llu messages posted by scripts refused since the last pass (%s): scripts may keep %u messages waiting\n",
          static_cast<unsigned long long>(cScriptRefusals_.Total()), cScriptRefusals_.Describe().c_str(),
          kMaxQueuedScriptPosts);
    cScriptRefusals_.Clear();
  }
}

void MessageHandler::ProcessMessages(int count) {
  HP_FAIL_IF(uDeliveryDepth_ > 0, "ProcessMessages called from a message listener");
  // Only -1 is capped; a positive count delivers without the cap or any dropping, and zero or
  // other negatives deliver nothing.
  if (count == -1) {
    DeliverCappedPass();
    return;
  }
  for (; count > 0 && !lstMessages_.empty(); --count) DeliverFront();
}
