// One frame's checks of level objects, shared between the passes that read the same objects.
#pragma once

#include "Core/Content/ContentCheck.h"
#include "Core/Content/ContentNeeds.h"
#include "Core/Database.h"

namespace content {

// What a reader's check found of an object: whether it holds every part the reader reads, and
// the parts it makes the reader read (WasRead).
struct Answer {
  bool readable = false;
  PartsRead read = 0;
};

// While one lives, content::Readable on a whole reader walks each object once for that reader
// and gives every later call the first one's answer; a refusal is printed by the first call, as
// it would be anyway (each is printed once). It is for the renderer's frame: its passes (the
// shadow maps, the scene, the glow map) read the same objects, and no script runs and no message
// is delivered inside it, so no object's content changes between them. The answers go when it
// ends; an object a second reader checks is walked by that reader each time. One at a time, on
// the main thread.
class SharedChecks {
 public:
  SharedChecks();
  ~SharedChecks();
  SharedChecks(const SharedChecks&) = delete;
  SharedChecks& operator=(const SharedChecks&) = delete;

 private:
  bool owner_;  // false for one made while another lived (a programmer error)
};

// The answer kept for `object` and `reader`; null when no SharedChecks lives or none is kept.
const Answer* SharedAnswer(const Database& object, const Reader& reader);

// Keeps `answer` for `object` and `reader` while a SharedChecks lives; nothing otherwise, or
// when the object's answer kept is another reader's.
void ShareAnswer(const Database& object, const Reader& reader, const Answer& answer);

}  // namespace content
