// One physics frame (sync in, four steps, sync out) at the arena's scale and with 1,000 boxes.
#include <benchmark/benchmark.h>

#include <string>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Core/Vector4.h"
#include "Physics/PhysicsLibraryInterface.h"
#include "Platform/Math/Math.h"

namespace {

// A started physics system over a root database with one current level, "Arena".
class Scene {
 public:
  // The memory managers are set before the root database and message handler are built, and the
  // destructor destroys them only after both are deleted, so the pools bracket everything the
  // scene makes; the level named in "CurrentLevel" matches the "Arena" entry under "Levels".
  Scene() {
    SetMemoryManagers(&table_);
    InternKnownKeys();
    root_ = new Database();
    bus_ = new MessageHandler();
    root_->Add<Database>("Systems")->Add<MessageHandler*>(bus_, "MessageHandler");
    root_->Add<std::string>("Arena", "CurrentLevel");
    root_->Add<bool>(false, "isGamePaused");
    objects_ = root_->Add<Database>("Levels")->Add<Database>("Arena")->Add<Database>("GameObjects");
    // Synchronize gets the root database and the pool table in the first two of its four slots,
    // with the other two null; Start follows only after that.
    void* args[4] = {root_, &table_, nullptr, nullptr};
    system_.Synchronize(args, 4);
    system_.Start();
  }
  // Exit runs before the root and the bus it was synchronized with are deleted.
  ~Scene() {
    system_.Exit();
    delete root_;
    delete bus_;
    DestroyMemoryManagers();
    SetMemoryManagers(nullptr);
  }

  // Builds one object under the level's "GameObjects": a "Transform" with the given position, zero
  // yaw, identity rotation and the given scale, and a "Body" with zero shape offsets and the
  // `isStatic` flag (the benchmarks pass 1 for static, 0 for dynamic); the handle is kept for
  // velocity messages.
  DataHandle<Database> Add(const std::string& name, float x, float y, float z, Vector4 scale, int isStatic) {
    DataHandle<Database> object = objects_->Add<Database>(name);
    DataHandle<Database> t = object->Add<Database>("Transform");
    t->Add<double>(x, "PositionX");
    t->Add<double>(y, "PositionY");
    t->Add<double>(z, "PositionZ");
    t->Add<double>(0.0, "RotationY");
    t->Add<DirectX::XMMATRIX>(DirectX::XMMatrixIdentity(), "Rotation");
    t->Add<Vector4>(scale, "Scale");
    DataHandle<Database> b = object->Add<Database>("Body");
    for (const char* key : {"ShapeOffsetX", "ShapeOffsetY", "ShapeOffsetZ"}) b->Add<double>(0.0, key);
    // ShapeScale is 0.5 on each axis for every object, so objects differ in size only through
    // Scale.
    b->Add<Vector4>(Vector4(0.5f, 0.5f, 0.5f, 0), "ShapeScale");
    b->Add<int>(isStatic, "Static");
    return object;
  }
  // Objects must already be added when this runs, as both benchmarks do before calling it.
  void Load() { bus_->SendImmediate("msgLoadLevel", MakeAbstractPointer(std::string("Arena"))); }
  void Velocity(const DataHandle<Database>& object, double x, double z) {
    bus_->SendImmediate("msgSetBodyVelocityXZ", MakeAbstractPointer(object), MakeAbstractPointer(x),
                        MakeAbstractPointer(z));
  }
  // Queued messages are handled first, then one step of a fixed 1/60 s, so every measured frame
  // advances the same simulated time.
  void Frame() {
    bus_->ProcessMessages(-1);
    system_.Update(1.0f / 60.0f);
  }

 private:
  MemoryManagerTable table_;
  Database* root_ = nullptr;
  MessageHandler* bus_ = nullptr;
  DataHandle<Database> objects_;
  PhysicsInterface system_;
};

// Four players running about on a floor among 200 static boxes, and the potato bouncing.
void BM_PhysicsUpdateArena(benchmark::State& state) {
  Scene scene;
  scene.Add("Floor", 0, -0.5f, 0, Vector4(80, 1, 80, 0), 1);
  // A 20 x 10 grid of blocks spaced 3 apart: i % 20 picks the column, i / 20 the row; for example
  // i = 45 gives x = -30 + 15 = -15 and z = -15 + 6 = -9.
  for (int i = 0; i < 200; ++i)
    scene.Add("Block" + std::to_string(i), -30.0f + 3.0f * (i % 20), 1.0f, -15.0f + 3.0f * (i / 20),
              Vector4(1, 2, 1, 0), 1);
  DataHandle<Database> players[4];
  // Players start at x = -31.5, -25.5, -19.5 and -13.5, all at z = -16.5.
  for (int p = 0; p < 4; ++p)
    players[p] = scene.Add("Player" + std::to_string(p), -31.5f + p * 6.0f, 0.5f, -16.5f, Vector4(1, 1, 1, 0), 0);
  scene.Add("Potato", 0, 6, 0, Vector4(1, 1, 1, 0), 0);
  scene.Load();
  int frame = 0;
  // Every 30 frames (half a simulated second) each player is steered: (frame / 30 + p) % 2
  // alternates the x speed, so at frame 0 player 0 gets -6 and player 1 gets +6, and each flips
  // sign 30 frames later, while z stays 4.
  for (auto _ : state) {
    // What the player scripts do: steer (four messages, well under a microsecond).
    if (frame % 30 == 0)
      for (int p = 0; p < 4; ++p) scene.Velocity(players[p], (frame / 30 + p) % 2 ? 6.0 : -6.0, 4.0);
    scene.Frame();
    ++frame;
  }
}
BENCHMARK(BM_PhysicsUpdateArena)->Unit(benchmark::kMicrosecond);

// 1,000 dynamic boxes dropped in a loose 10 x 10 x 10 stack on a floor, measured once settled.
void BM_PhysicsUpdateThousandBoxes(benchmark::State& state) {
  Scene scene;
  scene.Add("Floor", 0, -0.5f, 0, Vector4(80, 1, 80, 0), 1);
  // Ten boxes per row and ten rows per layer: i % 10 sets x, (i / 10) % 10 sets z and i / 100 the
  // layer; for example i = 357 gives x = 3.5, y = 5.5, z = 0.5, and the 1.5 spacing leaves gaps
  // between unit boxes.
  for (int i = 0; i < 1000; ++i)
    scene.Add("Box" + std::to_string(i), -7.0f + 1.5f * (i % 10), 1.0f + 1.5f * (i / 100),
              -7.0f + 1.5f * ((i / 10) % 10), Vector4(1, 1, 1, 0), 0);
  scene.Load();
  // 120 untimed frames (two simulated seconds) let the stack fall and settle before timing starts.
  for (int i = 0; i < 120; ++i) scene.Frame();
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_PhysicsUpdateThousandBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
