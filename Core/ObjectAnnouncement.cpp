// Object announcements delivered only while the announced object lives.
#include "Core/ObjectAnnouncement.h"

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Core/ObjectWatch.h"

bool AnnounceObject(const MessageOf<msg::msgObjectCreated>& message, DataHandle<Database> object,
                    const std::string& name, const std::string& level) {
  ObjectWatch watch(object);
  // Every object of a level has its entry; a handle without one is a caller's mistake.
  HP_FAIL_IF(!watch.Holds(), "An announced object needs its database entry");
  if (!watch.Holds()) return false;
  // Made again, or its level loaded again: what its content gets wrong is said again.
  content::ForgetRefusals(object->GetFullPath());
  Messages().SendImmediateWhile(watch, message, object, name, level);
  return watch.Holds();
}

bool RetireObject(DataHandle<Database> object, const std::string& name, const std::string& level) {
  ObjectWatch watch(object);
  Messages().SendImmediate(msg::msgObjectDestroyed, name, level);
  Database* retired = watch.Get();
  if (retired == nullptr) return false;
  Database* parent = retired->GetParent();
  if (parent == nullptr) return false;
  content::ForgetRefusals(retired->GetFullPath());
  // The watched object still lives, so the entry under its name in its parent is that object.
  parent->Remove(retired->GetName());
  return true;
}
