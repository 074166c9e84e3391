// Bodies across the level manager's switches, its reload of the current level included.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Bootstrapper/LevelManager.h"
#include "Physics/PhysicsScene.h"
#include "Support/WorkingFolder.h"

namespace {

// One object with Body and Transform components in the level file dialect.
std::string BodyObject(const std::string& name, const std::string& position, const std::string& scale,
                       const std::string& offsetY, int isStatic) {
  return "\t<Database name=\"" + name + "\">\n" +
         "\t\t<Database name=\"Transform\">\n"
         "\t\t\t<double name=\"PositionX\">" +
         position.substr(0, position.find(' ')) + "</double>\n" + "\t\t\t<double name=\"PositionY\">" +
         position.substr(position.find(' ') + 1) + "</double>\n" +
         "\t\t\t<double name=\"PositionZ\">0</double>\n"
         "\t\t\t<double name=\"RotationY\">0</double>\n"
         "\t\t\t<xmmatrix4 name=\"Rotation\"></xmmatrix4>\n"
         "\t\t\t<vec4 name=\"Scale\">" +
         scale +
         "</vec4>\n"
         "\t\t</Database>\n"
         "\t\t<Database name=\"Body\">\n"
         "\t\t\t<double name=\"ShapeOffsetX\">0</double>\n"
         "\t\t\t<double name=\"ShapeOffsetY\">" +
         offsetY +
         "</double>\n"
         "\t\t\t<double name=\"ShapeOffsetZ\">0</double>\n"
         "\t\t\t<vec4 name=\"ShapeScale\">0.5 0.5 0.5</vec4>\n"
         "\t\t\t<int name=\"Static\">" +
         std::to_string(isStatic) +
         "</int>\n"
         "\t\t</Database>\n"
         "\t</Database>\n";
}

}  // namespace

// The physics scene driven by the real level manager over level files in a working folder.
class PhysicsLevelReloadTest : public PhysicsScene {
 protected:
  PhysicsLevelReloadTest() {
    // clang-format off
    WorkingFolder::Write("Assets/Levels/Field.xml",
                         "<Database name=\"GameObjects\">\n" + BodyObject("Floor", "0 -0.5", "20 1 20", "0", 1) +
                             BodyObject("Crate", "0 3", "1 1 1", "0.5", 0) +
                             "\t<Database name=\"Camera\">\n\t</Database>\n</Database>\n");
    // clang-format on
    levels_ = std::make_unique<LevelManager>();
    levels_->Start();
  }
  ~PhysicsLevelReloadTest() override { levels_.reset(); }

  // What the level manager's Update does for one step of a switch.
  void Switch(const std::string& level) {
    *root_.GetHandle<std::string>("NextLevel") = level;
    levels_->SwitchLevel();
  }
  DataHandle<Database> Object(const std::string& name) { return GameObjects("Field")->GetHandle<Database>(name); }

  // The bodies of Field as a first load leaves them: one per object with a Body, each the
  // record of the object now in the level, the offset taken off the Transform exactly once.
  void ExpectFieldAsLoaded() {
    ASSERT_EQ(PHYSICS->GetBodies().size(), 2u);
    EXPECT_EQ(World().BodyCount(), 2u);
    ASSERT_NE(RecordOf(Object("Floor")), nullptr);
    ASSERT_NE(RecordOf(Object("Crate")), nullptr);
    EXPECT_EQ(PHYSICS->GetBodies().front()->GetName(), "Floor");
    EXPECT_EQ(PHYSICS->GetBodies().back()->GetName(), "Crate");
    EXPECT_DOUBLE_EQ(TransformValue(Object("Crate"), "PositionY"), 2.5);
    EXPECT_FLOAT_EQ(BodyPosition(Object("Crate")).y, 3.0f);
    EXPECT_EQ(*Object("Crate")->GetHandle<Database>("Body")->GetHandle<GetPhysical::Body*>("BodyGetBack"),
              RecordOf(Object("Crate")));
  }

  WorkingFolder folder_;
  std::unique_ptr<LevelManager> levels_;
};

TEST_F(PhysicsLevelReloadTest, AReloadedLevelHasItsBodiesAsAfterTheFirstLoad) {
  Switch("Field");
  ExpectFieldAsLoaded();
  Frames(2);
  EXPECT_LT(TransformValue(Object("Crate"), "PositionY"), 2.5);

  // Requesting the current level: removed and read again, without "msgUnloadLevel"/"msgLoadLevel".
  Switch("Field");
  ExpectFieldAsLoaded();
  Frames(2);
  EXPECT_LT(TransformValue(Object("Crate"), "PositionY"), 2.5);
  // A second reload, and the bodies are still made exactly once.
  Switch("Field");
  ExpectFieldAsLoaded();
}
