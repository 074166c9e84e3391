// Object announcements: listeners after one that destroyed the announced object are not called, and
// a retired object is removed only if it is still the one announced.
#include "Core/ObjectAnnouncement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Content/ContentLines.h"
#include "Core/CoreServices.h"
#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"
#include "Support/Pools.h"

namespace {

std::vector<std::string> gHeard;
Database* gAnnouncedLevel = nullptr;

void Reads(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  if (count == 2) {  // a destruction: (name, level)
    gHeard.push_back("destroyed " + StringArgument(args, 0) + " " + StringArgument(args, 1));
    return;
  }
  const DataHandle<Database> object = *ValueArgument<DataHandle<Database>, 0>(msg::msgObjectCreated, args);
  // Reading the object is what a late listener of a destroyed one must never get to do.
  gHeard.push_back("saw " + StringArgument(args, 1) + " " + object->GetName());
}
void Destroys(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gHeard.push_back("destroys");
  gAnnouncedLevel->Remove(StringArgument(args, 1));
}
// Destroys the object and makes another under the same name, which the pool is likely to place
// in the very block the first one had: the watch must still tell them apart.
void Replaces(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gHeard.push_back("replaces");
  const std::string name = StringArgument(args, 1);
  gAnnouncedLevel->Remove(name);
  gAnnouncedLevel->Add<Database>(name);
}
void TouchesOtherObjects(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gHeard.push_back("touches");
  gAnnouncedLevel->Add<double>(1.0, "Unrelated");
  gAnnouncedLevel->Remove("Unrelated");
}

void MakesItAgain(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string name = StringArgument(args, 0);
  gHeard.push_back("remakes " + name);
  gAnnouncedLevel->Remove(name);
  gAnnouncedLevel->Add<Database>(name)->Add<double>(2.0, "Made");
}
void RemovesIt(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  gHeard.push_back("removes " + StringArgument(args, 0));
  gAnnouncedLevel->Remove(StringArgument(args, 0));
}
void MakesANeighbour(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  gAnnouncedLevel->Add<Database>("Neighbour");
}

class ObjectAnnouncementTest : public PoolTest {
 protected:
  ObjectAnnouncementTest() {
    GetCoreServices().pMessageHandler = &bus_;
    gAnnouncedLevel = &objects_;
    gHeard.clear();
  }
  ~ObjectAnnouncementTest() override {
    gAnnouncedLevel = nullptr;
    GetCoreServices().pMessageHandler = nullptr;
  }

  bool Announce(const std::string& name) {
    return AnnounceObject(msg::msgObjectCreated, objects_.Add<Database>(name), name, "Level");
  }

  MessageHandler bus_;
  Database objects_;
};

TEST_F(ObjectAnnouncementTest, ListenersAfterTheOneThatDestroyedTheObjectAreNotCalled) {
  struct Case {
    ListenerFunction middle;
    std::vector<std::string> log;
    bool outlived;
  };
  const Case cases[] = {
      {&TouchesOtherObjects, {"saw Crate Crate", "touches", "saw Crate Crate"}, true},
      {&Destroys, {"saw Crate Crate", "destroys"}, false},
      {&Replaces, {"saw Crate Crate", "replaces"}, false},
  };
  for (const Case& c : cases) {
    gHeard.clear();
    bus_.AddListener("msgObjectCreated", &Reads);
    bus_.AddListener("msgObjectCreated", c.middle);
    bus_.AddListener("msgObjectCreated", &Reads);
    EXPECT_EQ(Announce("Crate"), c.outlived);
    EXPECT_EQ(gHeard, c.log);
    bus_.RemoveListener("msgObjectCreated", &Reads);
    bus_.RemoveListener("msgObjectCreated", c.middle);
    objects_.Remove("Crate");
  }
}

TEST_F(ObjectAnnouncementTest, AnObjectThatLivesOnIsNoLongerWatched) {
  bus_.AddListener("msgObjectCreated", &Reads);
  EXPECT_TRUE(Announce("Crate"));
  // The watch went with the announcement: removing the object now touches nothing of it.
  objects_.Remove("Crate");
  EXPECT_EQ(gHeard, std::vector<std::string>{"saw Crate Crate"});
}

TEST_F(ObjectAnnouncementTest, RetiringRemovesOnlyTheObjectThatWasThere) {
  struct Case {
    const char* name;
    ListenerFunction listener;  // null: none
    bool objectBefore;
    bool removed;
    bool presentAfter;
  };
  const Case cases[] = {
      {"plain", nullptr, true, true, false},
      {"made again by a listener stays", &MakesItAgain, true, false, true},
      {"removed by a listener first", &RemovesIt, true, false, false},
      {"none there, one made meanwhile stays", &MakesItAgain, false, false, true},
      {"others added meanwhile", &MakesANeighbour, true, true, false},
  };
  bus_.AddListener("msgObjectDestroyed", &Reads);
  for (const Case& c : cases) {
    gHeard.clear();
    if (c.listener != nullptr) bus_.AddListener("msgObjectDestroyed", c.listener);
    DataHandle<Database> object;
    if (c.objectBefore) object = objects_.Add<Database>("Crate");
    EXPECT_EQ(RetireObject(object, "Crate", "Level"), c.removed) << c.name;
    EXPECT_EQ(objects_.GetType("Crate") == META_DATABASE, c.presentAfter) << c.name;
    if (c.presentAfter) {
      EXPECT_TRUE(objects_.GetHandle<Database>("Crate")->Holds<double>(HashValue("Made"))) << c.name;
    }
    EXPECT_EQ(gHeard.front(), "destroyed Crate Level") << c.name << ": the announcement goes out whatever is there";
    if (c.listener != nullptr) bus_.RemoveListener("msgObjectDestroyed", c.listener);
    objects_.Remove("Crate");
    objects_.Remove("Neighbour");
  }
}

// A session that names objects with a counter and refuses each one's content keeps no record of
// them once they are retired; one retired and made again under its name is told again.
TEST_F(ObjectAnnouncementTest, ARetiredObjectsRefusalsAreForgotten) {
  const std::size_t before = content::RememberedRefusals();
  for (int i = 0; i < 1000; ++i) {
    const std::string name = "Bullet" + std::to_string(i);
    DataHandle<Database> object = objects_.Add<Database>(name);
    testing::internal::CaptureStdout();
    content::RefuseOnce(PrintArea::Physics, *object, "its \"Body\" has no int \"Static\"");
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(RetireObject(object, name, "Level"));
  }
  EXPECT_EQ(content::RememberedRefusals(), before);

  DataHandle<Database> again = objects_.Add<Database>("Bullet7");
  testing::internal::CaptureStdout();
  content::RefuseOnce(PrintArea::Physics, *again, "its \"Body\" has no int \"Static\"");
  EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
