// Test support for scripts that reach the physics system: the scripting fixture with the real
// physics system started on the level "Arena" and boxes built as level files give them.
#pragma once

#include "Core/Vector4.h"
#include "Physics/PhysicsLibraryInterface.h"
#include "Platform/Math/Math.h"
#include "ScriptingFixture.h"

class ScriptPhysicsTest : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
    BuildLevel("Arena", {});
    *root_.GetHandle<std::string>("CurrentLevel") = "Arena";
    void* args[4] = {&root_, &table_, threads_.get(), nullptr};
    physics_.Synchronize(args, 4);
    physics_.Start();
  }

  void TearDown() override {
    physics_.Exit();
    ScriptingTest::TearDown();
  }

  // Adds a box centred on (x, y, z) with the half extents given and announces it, as a script's
  // create request would; returns its node.
  Database* AddBox(const std::string& name, double x, double y, double z, Vector4 halfExtents, bool isStatic) {
    DataHandle<Database> object = Node("Levels.Arena.GameObjects")->Add<Database>(name);
    DataHandle<Database> transform = object->Add<Database>("Transform");
    const std::pair<const char*, double> values[] = {{"PositionX", x}, {"PositionY", y}, {"PositionZ", z},
                                                     {"RotationX", 0}, {"RotationY", 0}, {"RotationZ", 0}};
    for (auto [key, value] : values) transform->Add<double>(value, key);
    transform->Add<DirectX::XMMATRIX>(DirectX::XMMatrixIdentity(), "Rotation");
    transform->Add<Vector4>(Vector4(1, 1, 1, 0), "Scale");
    DataHandle<Database> body = object->Add<Database>("Body");
    for (const char* key : {"ShapeOffsetX", "ShapeOffsetY", "ShapeOffsetZ"}) body->Add<double>(0.0, key);
    body->Add<Vector4>(halfExtents, "ShapeScale");
    body->Add<int>(isStatic ? 1 : 0, "Static");
    bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(object), MakeAbstractPointer(name),
                       MakeAbstractPointer(std::string("Arena")));
    return object.pData_;
  }

  PhysicsInterface physics_;
};
