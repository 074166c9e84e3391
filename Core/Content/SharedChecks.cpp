// One frame's checks of level objects, shared between the passes that read the same objects.
#include "Core/Content/SharedChecks.h"

#include <cstdint>

#include "Core/Assert.h"
#include "Core/Tables/IntegerTable.h"

namespace content {

namespace {

// An object's answer, by the object's address, with the reader that gave it.
struct Slot {
  std::uintptr_t object;  // 0 marks a free slot
  const Reader* reader;
  Answer answer;
  static Slot Free() { return Slot{0, nullptr, {}}; }
  bool IsFree() const { return object == 0; }
  std::uintptr_t Key() const { return object; }
};

// Half full at most. Its array is kept from frame to frame.
using Answers = IntegerTable<Slot, 50, 64>;

bool gSharing = false;
// Made empty before any code runs, so a use needs no guard against running first.
constinit Answers gAnswers;

std::uintptr_t AddressOf(const Database& object) { return reinterpret_cast<std::uintptr_t>(&object); }

}  // namespace

SharedChecks::SharedChecks() : owner_(!gSharing) {
  HP_FAIL_IF(!owner_, "Checks are shared by one frame at a time");
  gSharing = true;
}

SharedChecks::~SharedChecks() {
  if (!owner_) return;
  gSharing = false;
  gAnswers.ForgetKeys();
}

const Answer* SharedAnswer(const Database& object, const Reader& reader) {
  if (!gSharing) return nullptr;
  const Slot* slot = gAnswers.Find(AddressOf(object));
  return slot != nullptr && slot->reader == &reader ? &slot->answer : nullptr;
}

void ShareAnswer(const Database& object, const Reader& reader, const Answer& answer) {
  if (!gSharing || gAnswers.Find(AddressOf(object)) != nullptr) return;
  // Without memory for a larger table the answer is simply not kept: later calls walk again.
  Slot replaced = Slot::Free();
  gAnswers.Store(Slot{AddressOf(object), &reader, answer}, replaced);
}

}  // namespace content
